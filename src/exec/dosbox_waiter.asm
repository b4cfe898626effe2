; The waiter of a DOSBox kept between the windowless runs of DOS programs
; (kept_dosbox.h). Y:\LOOP.BAT starts it before each job.
;
; It takes the state a job must leave as it found it: the waiter's own
; PSP segment, the largest free memory block and two sums over the
; interrupt vectors. The first waiter of an instance writes them to
; Y:\BASE.BIN. After a job (Y:\RC.TXT is there) a later one compares and
; publishes the answer as Y:\READY.TXT: "0" for the same state, "1" for
; another (a program stayed resident or left a vector changed).
;
; Then it polls for Y:\GO.TXT, which the host writes when the next job is
; ready: the date (word year, byte month, byte day) and the BIOS tick
; count of the time of day (dword). It sets both, so that the DOS clock is
; the host's however long the host held DOSBox stopped, sets text mode 3
; as at DOSBox's start, removes the file and ends with exit code 0. After
; IDLE_TICKS of polling without a job it ends with 1: the host is gone,
; and the loop and DOSBox end.
        org 100h

IDLE_TICKS equ 91                       ; 5 s of running time

start:  mov sp, stack_top
        mov ah, 4Ah                     ; keep only this program's memory
        mov bx, (stack_top - start + 100h + 15) / 16
        int 21h

        mov ah, 62h
        int 21h
        mov [state], bx
        mov ah, 48h                     ; fails; bx: the largest block
        mov bx, 0FFFFh
        int 21h
        mov [state + 2], bx
        push ds
        xor si, si
        mov ds, si
        xor ax, ax
        xor dx, dx
        mov cx, 512
sum:    add ax, [si]
        add dx, ax
        add si, 2
        loop sum
        pop ds
        mov [state + 4], ax
        mov [state + 6], dx

        mov ax, 3D00h
        mov dx, base_name
        int 21h
        jc first
        mov bx, ax
        mov ah, 3Fh
        mov cx, 8
        mov dx, base
        int 21h
        mov ah, 3Eh
        int 21h
        mov si, state
        mov di, base
        mov cx, 8
        cld
        repe cmpsb
        je after_job
        mov byte [answer], '1'
after_job:
        mov ax, 3D00h                   ; a job before this waiter?
        mov dx, rc_name
        int 21h
        jc poll
        mov bx, ax
        mov ah, 3Eh
        int 21h
        mov ah, 3Ch
        xor cx, cx
        mov dx, ready_temp
        int 21h
        jc poll
        mov bx, ax
        mov ah, 40h
        mov cx, 1
        mov dx, answer
        int 21h
        mov ah, 3Eh
        int 21h
        mov ah, 56h                     ; published whole
        mov dx, ready_temp
        mov di, ready_name
        int 21h
        jmp poll

first:  mov ah, 3Ch
        xor cx, cx
        mov dx, base_name
        int 21h
        jc poll
        mov bx, ax
        mov ah, 40h
        mov cx, 8
        mov dx, state
        int 21h
        mov ah, 3Eh
        int 21h

poll:   call ticks
        mov [since], ax
again:  mov ax, 3D00h
        mov dx, go_name
        int 21h
        jnc job
        call ticks
        sub ax, [since]
        cmp ax, IDLE_TICKS
        jb again
        mov ax, 4C01h
        int 21h

job:    mov bx, ax
        mov ah, 3Fh
        mov cx, 8
        mov dx, go
        int 21h
        mov ah, 3Eh
        int 21h
        mov ah, 41h
        mov dx, go_name
        int 21h
        mov ah, 2Bh
        mov cx, [go]
        mov dh, [go + 2]
        mov dl, [go + 3]
        int 21h
        mov ax, [go + 4]
        mov dx, [go + 6]
        push ds
        mov bx, 40h
        mov ds, bx
        cli
        mov [6Ch], ax
        mov [6Eh], dx
        mov byte [70h], 0
        sti
        pop ds
        mov ax, 0003h
        int 10h
        mov ax, 4C00h
        int 21h

ticks:  push ds
        mov ax, 40h
        mov ds, ax
        mov ax, [6Ch]
        pop ds
        ret

base_name:  db 'Y:\BASE.BIN', 0
rc_name:    db 'Y:\RC.TXT', 0
ready_temp: db 'Y:\READY.TMP', 0
ready_name: db 'Y:\READY.TXT', 0
go_name:    db 'Y:\GO.TXT', 0
answer:     db '0'
state:      times 8 db 0                ; PSP, largest block, two sums
base:       times 8 db 0
go:         times 8 db 0
since:      dw 0
            times 256 db 0
stack_top:
