; The Windows installer of ecizep, made by scripts/windows.sh with makensis:
;   makensis -DVERSION=... -DSALIDA=<setup.exe> -DARCHIVOS=<list of File lines>
;            -DQUITAR=<list of Delete lines> -DICONO=<ecizep.ico>
;            -DRUTA=<ruta.nsh> ecizep.nsi
; (scripts/instaladores-windows.sh)
;
; Installed for the user who runs it, with no administrator rights (school
; staff rarely have them): the program under %LOCALAPPDATA%\Programs\ecizep,
; a Start-menu entry that starts it in the user's Documents (a folder the
; user can write, where "imprime" leaves ECI.TXT), and the .zep file type in
; the user's own registry, and the program folder on the user's PATH, so
; that a new console finds ecizep-cli. The uninstaller removes exactly those
; (from the PATH only the folder's own entry, every other as it was). Installed
; over an earlier version, the earlier one's own uninstaller runs first, so
; what it installed and this one does not goes with it: one program, one
; entry in the installed programs.
Unicode true
Target amd64-unicode
SetCompressor /SOLID lzma
RequestExecutionLevel user

!include "MUI2.nsh"
!include "FileFunc.nsh"
!include "LogicLib.nsh"
!include "WinMessages.nsh"

!define NOMBRE "Configuración del ECI"
!define TIPO "ecizep.configuracion"
!define CLASES "Software\Classes"
!define DESINSTALAR "Software\Microsoft\Windows\CurrentVersion\Uninstall\ecizep"
!define ACCESO "$SMPROGRAMS\${NOMBRE}.lnk"
!define AUTORES "Los autores de ecizep"
!define ENTORNO "Environment"

; The user's PATH, an entry added and taken off (AgregarALaRuta,
; QuitarDeLaRuta), the other entries as they were.
!include "${RUTA}"

; What Explorer shows of the setup, as of the programs it installs, and the
; manifest the programs have: per-monitor DPI, long paths.
VIProductVersion "${VERSION}.0.0"
VIFileVersion "${VERSION}.0.0"
VIAddVersionKey /LANG=0 "ProductName" "ecizep"
VIAddVersionKey /LANG=0 "CompanyName" "${AUTORES}"
VIAddVersionKey /LANG=0 "FileDescription" "Instalador de ${NOMBRE}"
VIAddVersionKey /LANG=0 "FileVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "ProductVersion" "${VERSION}"
VIAddVersionKey /LANG=0 "LegalCopyright" "Copyright (c) 2026 ${AUTORES} (licencia MIT)"
VIAddVersionKey /LANG=0 "OriginalFilename" "ecizep-${VERSION}-win64-setup.exe"
ManifestDPIAware true
ManifestDPIAwareness "PerMonitorV2,System"
ManifestLongPathAware true
; Every page says whose setup it is, not the tool's.
BrandingText "${NOMBRE} ${VERSION}"

Name "${NOMBRE}"
OutFile "${SALIDA}"
InstallDir "$LOCALAPPDATA\Programs\ecizep"
InstallDirRegKey HKCU "${DESINSTALAR}" "InstallLocation"

!define MUI_ICON "${ICONO}"
!define MUI_UNICON "${ICONO}"
!insertmacro MUI_PAGE_DIRECTORY
!insertmacro MUI_PAGE_INSTFILES
; The program's name is feminine: the page's own sentence, so said.
!define MUI_UNCONFIRMPAGE_TEXT_TOP "${NOMBRE} será desinstalada de la carpeta siguiente. Presione Desinstalar para continuar."
!insertmacro MUI_UNPAGE_CONFIRM
!insertmacro MUI_UNPAGE_INSTFILES
!insertmacro MUI_LANGUAGE "Spanish"

Section
    SetShellVarContext current
    ; An earlier version goes first, by its own uninstaller, run in its folder
    ; (_?=) so that it is waited for; it leaves itself, which goes after.
    ReadRegStr $0 HKCU "${DESINSTALAR}" "InstallLocation"
    StrCmp $0 "" instalar
    IfFileExists "$0\desinstalar.exe" 0 instalar
        ExecWait '"$0\desinstalar.exe" /S _?=$0'
        Delete "$0\desinstalar.exe"
        RMDir "$0"
    instalar:
    !include "${ARCHIVOS}"
    WriteUninstaller "$INSTDIR\desinstalar.exe"

    ; .zep files open in the program, with its icon.
    WriteRegStr HKCU "${CLASES}\.zep" "" "${TIPO}"
    WriteRegStr HKCU "${CLASES}\${TIPO}" "" "${NOMBRE}"
    WriteRegStr HKCU "${CLASES}\${TIPO}\DefaultIcon" "" '"$INSTDIR\ecizep.exe",0'
    WriteRegStr HKCU "${CLASES}\${TIPO}\shell\open\command" "" '"$INSTDIR\ecizep.exe" "%1"'

    ; The program folder at the end of the user's PATH, once: a folder
    ; already there (this version's over an earlier one) stays where it is.
    ReadRegStr $R0 HKCU "${ENTORNO}" "Path"
    StrCpy $R1 "$INSTDIR"
    Call AgregarALaRuta
    ${If} $R3 == 1
        WriteRegExpandStr HKCU "${ENTORNO}" "Path" $R2
        SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:${ENTORNO}" /TIMEOUT=5000
    ${ElseIf} $R3 == 2
        DetailPrint "La variable PATH del usuario es demasiado larga: $R1 no se agregó."
    ${EndIf}

    ; The shortcut starts the program in the user's Documents.
    SetOutPath "$DOCUMENTS"
    CreateShortCut "${ACCESO}" "$INSTDIR\ecizep.exe" "" "$INSTDIR\ecizep.exe" 0

    WriteRegStr HKCU "${DESINSTALAR}" "DisplayName" "${NOMBRE}"
    WriteRegStr HKCU "${DESINSTALAR}" "DisplayVersion" "${VERSION}"
    WriteRegStr HKCU "${DESINSTALAR}" "DisplayIcon" '"$INSTDIR\ecizep.exe",0'
    WriteRegStr HKCU "${DESINSTALAR}" "InstallLocation" "$INSTDIR"
    WriteRegStr HKCU "${DESINSTALAR}" "UninstallString" '"$INSTDIR\desinstalar.exe"'
    WriteRegStr HKCU "${DESINSTALAR}" "QuietUninstallString" '"$INSTDIR\desinstalar.exe" /S'
    WriteRegStr HKCU "${DESINSTALAR}" "Publisher" "${AUTORES}"
    ${GetSize} "$INSTDIR" "/S=0K" $0 $1 $2
    WriteRegDWORD HKCU "${DESINSTALAR}" "EstimatedSize" $0
    WriteRegDWORD HKCU "${DESINSTALAR}" "NoModify" 1
    WriteRegDWORD HKCU "${DESINSTALAR}" "NoRepair" 1
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd

Section "Uninstall"
    SetShellVarContext current
    !include "${QUITAR}"
    Delete "$INSTDIR\desinstalar.exe"
    RMDir "$INSTDIR"
    Delete "${ACCESO}"

    ; The file type goes only while it is still this program's.
    ReadRegStr $0 HKCU "${CLASES}\.zep" ""
    StrCmp $0 "${TIPO}" 0 +2
        DeleteRegKey HKCU "${CLASES}\.zep"
    DeleteRegKey HKCU "${CLASES}\${TIPO}"
    DeleteRegKey HKCU "${DESINSTALAR}"
    ; The keys Qt's settings made, if an earlier version left them empty.
    DeleteRegKey /ifempty HKCU "Software\QtProject\OrganizationDefaults"
    DeleteRegKey /ifempty HKCU "Software\QtProject"

    ; The program folder's entry leaves the user's PATH, the others stay.
    ReadRegStr $R0 HKCU "${ENTORNO}" "Path"
    StrCpy $R1 "$INSTDIR"
    Call un.QuitarDeLaRuta
    ${If} $R3 == 1
        ${If} $R2 == ""
            DeleteRegValue HKCU "${ENTORNO}" "Path"
        ${Else}
            WriteRegExpandStr HKCU "${ENTORNO}" "Path" $R2
        ${EndIf}
        SendMessage ${HWND_BROADCAST} ${WM_SETTINGCHANGE} 0 "STR:${ENTORNO}" /TIMEOUT=5000
    ${EndIf}
    System::Call 'shell32::SHChangeNotify(i 0x08000000, i 0, p 0, p 0)'
SectionEnd
