; Calls a DOS function the machine does not have (5Bh, create a new file).
        org     100h
        nop
        mov     ah, 5Bh
        int     21h
        mov     ax, 4C00h
        int     21h
