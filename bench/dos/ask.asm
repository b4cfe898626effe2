; Shows a question and waits for a key (for ever, until Ctrl+\).
        org     100h
        mov     ah, 09h
        mov     dx, ask
        int     21h
again:  mov     ah, 00h
        int     16h
        jmp     again
ask     db      'Taste?$'
