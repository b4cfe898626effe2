; Writes a line through 09h and one character through 02h, then ends with
; the exit code CODE (4Ch), or through INT 20h when END20 is defined.
        org     100h
        mov     ah, 09h
        mov     dx, line
        int     21h
        mov     ah, 02h
        mov     dl, '!'
        int     21h
%ifdef END20
        int     20h
%else
        mov     ax, 4C00h + CODE
        int     21h
%endif
line    db      'Ausgabe', 13, 10, '$'
