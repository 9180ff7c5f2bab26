; The PATH's entry added and taken off (data/windows/ruta.nsh), tried on a
; table of PATHs: a silent program that writes one line a case, "bien" or
; "MAL" with what it got, into the file SALIDA names when it runs
; (tests/windows/probar.sh makes it and runs it under Wine):
;   makensis -DSALIDA=<ruta.exe> -DRUTA=<ruta.nsh> ruta.nsi
Unicode true
Target amd64-unicode
RequestExecutionLevel user
SilentInstall silent
OutFile "${SALIDA}"
!define SIN_DESINSTALADOR
!include "LogicLib.nsh"
!include "${RUTA}"

!define CARPETA "C:\Programas\ecizep"

; The folder taken off ENTRADA: ESPERADA, and whether one was (CAMBIO).
!macro QUITAR ENTRADA ESPERADA CAMBIO
    StrCpy $R0 "${ENTRADA}"
    StrCpy $R1 "${CARPETA}"
    Call QuitarDeLaRuta
    !insertmacro COMPARAR "quitar" "${ENTRADA}" "${ESPERADA}" "${CAMBIO}"
!macroend
; The folder added to ENTRADA: ESPERADA, and what was done (CAMBIO).
!macro AGREGAR ENTRADA ESPERADA CAMBIO
    StrCpy $R0 "${ENTRADA}"
    StrCpy $R1 "${CARPETA}"
    Call AgregarALaRuta
    !insertmacro COMPARAR "agregar" "${ENTRADA}" "${ESPERADA}" "${CAMBIO}"
!macroend
!macro COMPARAR QUE ENTRADA ESPERADA CAMBIO
    ${If} $R2 S== "${ESPERADA}"
    ${AndIf} $R3 == ${CAMBIO}
        FileWrite $9 'bien ${QUE} "${ENTRADA}"$\n'
    ${Else}
        FileWrite $9 'MAL ${QUE} "${ENTRADA}": "$R2" $R3, se esperaba "${ESPERADA}" ${CAMBIO}$\n'
    ${EndIf}
!macroend

Section
    FileOpen $9 "$EXEDIR\ruta.txt" w
    !insertmacro QUITAR "" "" 0
    !insertmacro QUITAR "C:\uno;%SystemRoot%\dos" "C:\uno;%SystemRoot%\dos" 0
    !insertmacro QUITAR "${CARPETA}" "" 1
    !insertmacro QUITAR "C:\uno;${CARPETA};C:\dos" "C:\uno;C:\dos" 1
    !insertmacro QUITAR "C:\uno;c:\programas\ECIZEP\;C:\dos" "C:\uno;C:\dos" 1
    !insertmacro QUITAR "${CARPETA};C:\uno;${CARPETA}" "C:\uno" 1
    !insertmacro QUITAR ";C:\uno;;C:\dos;" ";C:\uno;;C:\dos;" 0
    !insertmacro QUITAR ";C:\uno;;${CARPETA};" ";C:\uno;;" 1
    !insertmacro QUITAR "C:\uno;${CARPETA}-vieja;C:\Programas" "C:\uno;${CARPETA}-vieja;C:\Programas" 0
    !insertmacro AGREGAR "" "${CARPETA}" 1
    !insertmacro AGREGAR "C:\uno;%SystemRoot%\dos" "C:\uno;%SystemRoot%\dos;${CARPETA}" 1
    !insertmacro AGREGAR "C:\uno;" "C:\uno;${CARPETA}" 1
    !insertmacro AGREGAR "C:\uno;C:\PROGRAMAS\ecizep;C:\dos" "C:\uno;C:\PROGRAMAS\ecizep;C:\dos" 0
    !insertmacro AGREGAR "C:\uno;${CARPETA}\" "C:\uno;${CARPETA}\" 0
    ; A PATH as long as NSIS reads: neither added to nor taken from.
    StrCpy $0 ""
    ${Do}
        StrCpy $0 "$0C:\carpeta;"
        StrLen $1 $0
    ${LoopUntil} $1 >= ${LARGO_LEIDO}
    StrCpy $0 "${CARPETA};$0"
    StrCpy $R0 $0
    StrCpy $R1 "${CARPETA}"
    Call AgregarALaRuta
    ${If} $R2 S== $0
    ${AndIf} $R3 == 2
        FileWrite $9 "bien agregar a un PATH largo$\n"
    ${Else}
        FileWrite $9 "MAL agregar a un PATH largo: $R3$\n"
    ${EndIf}
    StrCpy $R0 $0
    Call QuitarDeLaRuta
    ${If} $R2 S== $0
    ${AndIf} $R3 == 0
        FileWrite $9 "bien quitar de un PATH largo$\n"
    ${Else}
        FileWrite $9 "MAL quitar de un PATH largo: $R3$\n"
    ${EndIf}
    FileClose $9
SectionEnd
