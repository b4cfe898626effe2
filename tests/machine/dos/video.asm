; The BIOS's screen: text written straight into B800:0000, the cursor set
; (02h) and read back (03h), a teletype line (0Eh) that scrolls the last
; row, a window scrolled up (06h), a character with its colour (09h) and
; the mode read back (0Fh). The results go to DS:F000h.
        org     100h
        push    es
        mov     ax, 0B800h
        mov     es, ax
        mov     word [es:0], 1F41h          ; 'A' white on blue, top left
        mov     word [es:2], 1F42h
        pop     es
        mov     ah, 02h                     ; cursor to row 24, column 78
        xor     bh, bh
        mov     dx, 184Eh
        int     10h
        mov     ah, 03h
        int     10h
        mov     [report], dx
        mov     ah, 0Eh                     ; "xyz" past the end of the last row
        mov     al, 'x'
        int     10h
        mov     al, 'y'
        int     10h
        mov     al, 'z'
        int     10h
        mov     ah, 03h
        int     10h
        mov     [report + 2], dx
        mov     ax, 0601h                   ; rows 10 to 12 up by one, in colour 4Eh
        mov     bh, 4Eh
        mov     cx, 0A00h
        mov     dx, 0C4Fh
        int     10h
        mov     ah, 02h
        xor     bh, bh
        mov     dx, 0B05h
        int     10h
        mov     ax, 0923h                   ; three '#' in colour 2Fh at 11/5
        mov     bx, 002Fh
        mov     cx, 3
        int     10h
        mov     ah, 0Fh
        int     10h
        mov     [report + 4], ax
        mov     ah, 00h                     ; wait for a key, then end
        int     16h
        mov     ax, 4C00h
        int     21h
report  equ     0F000h
