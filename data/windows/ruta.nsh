; A PATH's entries, one added and one taken off, every other entry, empty
; or not, kept as it was and where it was. Included by ecizep.nsi (the
; user's PATH) and by tests/windows/ruta.nsi, which tries them on a table
; of PATHs (with SIN_DESINSTALADOR defined, having no uninstaller). Needs
; LogicLib.nsh.
;
; NSIS reads a value whole only up to NSIS_MAX_STRLEN - 1 characters; a
; PATH that long may have come back cut, so it is left as it is, never
; written back shorter.
!define /math LARGO_LEIDO ${NSIS_MAX_STRLEN} - 1

; $R0 = a PATH, $R1 = a folder: $R2 = the PATH without every entry that is
; that folder (with or without a final \, in any case); $R3 = 1 when one
; was taken out, 0 when none was (or the PATH may have come back cut: $R2
; is then $R0).
!macro QUITAR_DE_LA_RUTA UN
Function ${UN}QuitarDeLaRuta
    Push $4
    Push $5
    Push $6
    Push $7
    StrCpy $R2 $R0
    StrCpy $R3 0
    StrLen $4 $R0
    ${IfThen} $4 >= ${LARGO_LEIDO} ${|} Goto fin ${|}
    StrCpy $R2 ""
    StrCpy $4 $R0 ; what is left to read
    StrCpy $7 0   ; entries kept so far
    ${Do}
        ; $5 = the next entry, up to the next ';' or the end
        StrCpy $6 0
        ${Do}
            StrCpy $5 $4 1 $6
            ${IfThen} $5 == "" ${|} ${ExitDo} ${|}
            ${IfThen} $5 == ";" ${|} ${ExitDo} ${|}
            IntOp $6 $6 + 1
        ${Loop}
        StrCpy $5 $4 $6
        ${If} $5 == $R1
        ${OrIf} $5 == "$R1\"
            StrCpy $R3 1
        ${Else}
            ${If} $7 == 0
                StrCpy $R2 $5
            ${Else}
                StrCpy $R2 "$R2;$5"
            ${EndIf}
            IntOp $7 $7 + 1
        ${EndIf}
        StrCpy $5 $4 1 $6
        ${IfThen} $5 == "" ${|} ${ExitDo} ${|}
        IntOp $6 $6 + 1
        StrCpy $4 $4 "" $6
    ${Loop}
    fin:
    Pop $7
    Pop $6
    Pop $5
    Pop $4
FunctionEnd
!macroend
!insertmacro QUITAR_DE_LA_RUTA ""
!ifndef SIN_DESINSTALADOR
!insertmacro QUITAR_DE_LA_RUTA "un."
!endif

; $R0 = a PATH, $R1 = a folder: $R2 = the PATH with the folder as its last
; entry and $R3 = 1; or $R2 = $R0 and $R3 = 0 when the folder is already
; an entry (where it is), 2 when the PATH would be too long for NSIS.
Function AgregarALaRuta
    Push $4
    Push $5
    StrLen $4 $R0
    ${If} $4 >= ${LARGO_LEIDO}
        StrCpy $R2 $R0
        StrCpy $R3 2
    ${Else}
        Call QuitarDeLaRuta
        ${If} $R3 == 1
            StrCpy $R2 $R0
            StrCpy $R3 0
        ${Else}
            StrCpy $5 $R0 1 -1
            ${If} $R0 == ""
                StrCpy $R2 $R1
            ${ElseIf} $5 == ";"
                StrCpy $R2 "$R0$R1"
            ${Else}
                StrCpy $R2 "$R0;$R1"
            ${EndIf}
            StrLen $4 $R2
            StrCpy $R3 1
            ${If} $4 >= ${LARGO_LEIDO}
                StrCpy $R2 $R0
                StrCpy $R3 2
            ${EndIf}
        ${EndIf}
    ${EndIf}
    Pop $5
    Pop $4
FunctionEnd
