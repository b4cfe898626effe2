; Gruss an die Welt, als COM-Programm
	org	100h		; COM
start:	mov	dx, meldung
	mov	ah, 09h		; Text
	int	21h		; DOS
	mov	cx, 10		; zehnmal
schleife:	push	cx
	call	zeile
	pop	cx		; Zaehler
	loop	schleife
	mov	ax, 4C00h	; Ende
	int	21h		; DOS
zeile:	mov	dl, '*'
	mov	ah, 02h		; Zeichen
	int	21h		; DOS
	ret			; zurueck
meldung	db	'Hallo, Welt!', 13, 10, '$'
puffer	times	64 db 0
ende	equ	$		; Schluss
; Ende des Programms
