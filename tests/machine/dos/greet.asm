; Asks for a name (0Ah) and greets it.
        org     100h
        mov     ah, 09h
        mov     dx, ask
        int     21h
        mov     ah, 0Ah
        mov     dx, buffer
        int     21h
        mov     bl, [buffer + 1]
        xor     bh, bh
        mov     byte [buffer + 2 + bx], '$'
        mov     ah, 09h
        mov     dx, hello
        int     21h
        mov     dx, buffer + 2
        int     21h
        mov     dx, bang
        int     21h
        mov     ax, 4C00h
        int     21h
ask     db      'Wie heisst du? $'
hello   db      13, 10, 'Hallo, $'
bang    db      '!', 13, 10, '$'
buffer  db      10, 0
        times   10 db 0
