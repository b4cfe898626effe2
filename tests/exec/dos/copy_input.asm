; Copies the file its command tail names (the first word), or without one
; its standard input, to standard output. Exit code 0; 2 when the file
; cannot be opened.
        org 100h
        xor bx, bx                      ; standard input
        mov si, 81h
skip:   cmp byte [si], ' '
        jne named
        inc si
        jmp skip
named:  cmp byte [si], 13
        je again
        mov dx, si
find:   cmp byte [si], ' '
        je ends
        cmp byte [si], 13
        je ends
        inc si
        jmp find
ends:   mov byte [si], 0
        mov ax, 3D00h
        int 21h
        jc missing
        mov bx, ax
again:  mov ah, 3Fh
        mov cx, 128
        mov dx, buffer
        int 21h
        jc done
        or ax, ax
        jz done
        push bx
        mov cx, ax
        mov ah, 40h
        mov bx, 1
        int 21h
        pop bx
        jmp again
done:   mov ax, 4C00h
        int 21h
missing:
        mov ax, 4C02h
        int 21h
buffer:
