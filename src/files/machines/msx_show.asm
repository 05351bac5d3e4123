; SPDX-License-Identifier: MIT
; The MSX program of a cartridge (.rom), at 4000h. The BIOS calls its start address after
; it has started the machine; it sets SCREEN 1 (32 x 24 characters of 8 x 8 pixels) with
; white on black, writes the set into the video chip's pattern table and a screen laid out
; by pixmosa into its name table, and stays there. Only the BIOS entry points and system
; variables that every MSX has are used, so the free C-BIOS runs it as well.
; Assemble: pasmo msx_show.asm msx_show.bin
; pixmosa appends the data at `names` (see README.md) and fills the cartridge to 16 KiB.

ldirvm  equ 005Ch               ; BIOS: BC bytes from HL in memory to DE in video memory
init32  equ 006Fh               ; BIOS: SCREEN 1
t32nam  equ 0F3BDh              ; SCREEN 1 name table address
t32col  equ 0F3BFh              ; SCREEN 1 colour table address
t32cgp  equ 0F3C1h              ; SCREEN 1 pattern table address
forclr  equ 0F3E9h              ; foreground, background and border colour
bakclr  equ 0F3EAh
bdrclr  equ 0F3EBh

        org 4000h

        defb "AB"               ; a cartridge
        defw start              ; called at start-up
        defw 0, 0, 0            ; no statements, device or BASIC text
        defs 6

start:  ld a, 15                ; white
        ld (forclr), a
        ld a, 1                 ; on black
        ld (bakclr), a
        ld (bdrclr), a
        call init32
        ld hl, font
        ld de, (t32cgp)
        ld bc, 2048
        call ldirvm
        ld hl, colours
        ld de, (t32col)
        ld bc, 32
        call ldirvm
        ld hl, names
        ld de, (t32nam)
        ld bc, 768
        call ldirvm
stay:   jr stay

names:                          ; 768 codes, a row after another
colours equ names + 768         ; 32 bytes: ink and paper of codes 0-7, 8-15, ...
font    equ colours + 32        ; 256 glyphs of 8 lines
        end
