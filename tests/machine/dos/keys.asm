; Reads characters: 01h (with echo) until Enter, then one through 08h and
; one extended key through 07h (0, then its scan code), and shows those
; after a "|".
        org     100h
again:  mov     ah, 01h
        int     21h
        cmp     al, 13
        jne     again
        mov     ah, 08h
        int     21h
        mov     [plain], al
        mov     ah, 07h
        int     21h
        mov     [zero], al
        mov     ah, 07h
        int     21h
        mov     [scan], al
        mov     ah, 02h
        mov     dl, '|'
        int     21h
        mov     dl, [plain]
        int     21h
        mov     dl, [zero]
        add     dl, '0'
        int     21h
        mov     dl, [scan]
        int     21h
        mov     ax, 4C00h
        int     21h
plain   db      0
zero    db      0
scan    db      0
