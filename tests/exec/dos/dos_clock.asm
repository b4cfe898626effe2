; Writes DOS's time of day as HH:MM:SS to standard output.
        org 100h
        mov ah, 2Ch
        int 21h
        mov al, ch
        mov di, text
        call two
        mov al, cl
        add di, 3
        call two
        mov al, dh
        add di, 3
        call two
        mov ah, 40h
        mov bx, 1
        mov cx, 8
        mov dx, text
        int 21h
        mov ax, 4C00h
        int 21h
two:    aam                             ; ah: tens, al: ones
        add ax, 3030h
        mov [di], ah
        mov [di + 1], al
        ret
text:   db '00:00:00'
