; Waits for keys for ever: a program only Ctrl+C ends.
        org 100h
again:  mov ah, 0
        int 16h
        jmp again
