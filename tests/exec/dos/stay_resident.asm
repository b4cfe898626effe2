; Points interrupt 60h at itself and stays resident, as a TSR does.
        org 100h
        mov ax, 2560h
        mov dx, handler
        int 21h
        mov ax, 3100h
        mov dx, 20h                     ; paragraphs kept
        int 21h
handler:
        iret
