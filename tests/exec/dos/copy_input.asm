; Copies standard input to standard output and ends with exit code 0.
        org 100h
again:  mov ah, 3Fh
        xor bx, bx
        mov cx, 128
        mov dx, buffer
        int 21h
        jc done
        or ax, ax
        jz done
        mov cx, ax
        mov ah, 40h
        mov bx, 1
        int 21h
        jmp again
done:   mov ax, 4C00h
        int 21h
buffer:
