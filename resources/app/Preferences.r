# The preferences dialog (3000), its General, Recent and Print panels and the
# two delimiter panels (3001 to 3005; the panel ID is the layout number), the
# delimiter dialogs shown before a text import (2004) or export (2010), and the
# dialog that asks for a delimiter of the user's own (2005). Fields of each
# class: resources/README.md.

# 3000: the list of panels ('picL') and its scroll bar ('picS') beside the
# panel shown ('Mult'); Reset All ('Rset'), Reset Panel ('RstP'), Cancel and OK.
resource 'PPob' 3000 {
    int16 2
    type 'objd' sized32 {
        type 'dlog'
        int32 'Pref' int16 4 int32 0x00040000  int16 160 int16 90 int16 620 int16 396
        int16 0 int16 0 int16 0 int16 0  int16 0 int16 0  int32 0  pstring "Preferences"
        int32 'OK  ' int32 'Cncl'
    }
    type 'begs'
        type 'objd' sized32 {
            type 'PctT'
            int32 'picL' int16 124 int16 330 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 12 int32 12 int32 0
            int32 124 int32 330 int32 0 int32 0 int32 1 int32 56 int8 0
            int32 0 int32 1 int16 56 int16 124 int8 0 int8 1 int32 18
            int32 0 int16 56 int16 3000 int32 'picS'
        }
        type 'objd' sized32 {
            type 'sbar'
            int32 'picS' int16 16 int16 330 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 136 int32 12 int32 0
            int32 0 int32 0 int32 0 int32 0 pstring ""
            int8 1
        }
        type 'objd' sized32 {
            type 'mpvw'
            int32 'Mult' int16 440 int16 330 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 166 int32 12 int32 0
            int32 440 int32 330 int32 0 int32 0 int32 1 int32 1 int8 0
            int32 'Mult' int16 0 int16 0
        }
        type 'objd' sized32 {
            type 'push'
            int32 'Rset' int16 96 int16 24 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 12 int32 360 int32 0
            int32 'Rset' int32 0 int32 0 int32 0 pstring "Reset All" int8 0
        }
        type 'objd' sized32 {
            type 'push'
            int32 'RstP' int16 110 int16 24 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 116 int32 360 int32 0
            int32 'RstP' int32 0 int32 0 int32 0 pstring "Reset Panel" int8 0
        }
        type 'objd' sized32 {
            type 'push'
            int32 'Cncl' int16 90 int16 24 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 422 int32 360 int32 0
            int32 901 int32 0 int32 0 int32 0 pstring "Cancel" int8 0
        }
        type 'objd' sized32 {
            type 'push'
            int32 'OK  ' int16 90 int16 24 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 518 int32 360 int32 0
            int32 900 int32 0 int32 0 int32 0 pstring "OK" int8 1
        }
    type 'ends'
    type 'end.'
}

# 3001: General: pictures that cannot be shown, and Grix as the desktop's program for its files
# (on: registered; off: the files go back to the programs they had).
resource 'PPob' 3001 {
    int16 2
    type 'objd' sized32 {
        type 'GnOV'
        int32 0 int16 440 int16 330 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 0 int32 0 int32 0
        int32 440 int32 330 int32 0 int32 0 int32 1 int32 1 int8 0
    }
    type 'begs'
        type 'objd' sized32 {
            type 'capt'
            int32 'PicL' int16 400 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 16 int32 16 int32 0
            pstring "Pictures that Grix cannot show:" int16 0
        }
        type 'objd' sized32 {
            type 'rgpv'
            int32 'Grph' int16 400 int16 76 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 16 int32 38 int32 0
            int32 400 int32 76 int32 0 int32 0 int32 1 int32 1 int8 0
            int32 'Warn'
        }
        type 'begs'
        type 'objd' sized32 {
            type 'rdbt'
            int32 'Warn' int16 380 int16 20 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 8 int32 4 int32 0
            int32 'Warn' int32 0 int32 0 int32 1 pstring "Ask each time"
        }
        type 'objd' sized32 {
            type 'rdbt'
            int32 'Show' int16 380 int16 20 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 8 int32 28 int32 0
            int32 'Show' int32 0 int32 0 int32 1 pstring "Keep their places in the sheets"
        }
        type 'objd' sized32 {
            type 'rdbt'
            int32 'Ignr' int16 380 int16 20 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 8 int32 52 int32 0
            int32 'Ignr' int32 0 int32 0 int32 1 pstring "Remove them"
        }
        type 'ends'
        type 'objd' sized32 {
            type 'cbox'
            int32 'ICst' int16 420 int16 20 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 16 int32 140 int32 0
            int32 'ICst' int32 0 int32 0 int32 1 pstring "Open workbooks and text files with Grix"
        }
    type 'ends'
    type 'end.'
}

# 3002: delimiters and encoding of text imports; 'EncN' says how the encoding is used.
resource 'PPob' 3002 {
    int16 2
    type 'objd' sized32 {
        type 'DelV'
        int32 0 int16 440 int16 330 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 0 int32 0 int32 0
        int32 440 int32 330 int32 0 int32 0 int32 1 int32 1 int8 0
    }
    type 'begs'
        type 'objd' sized32 {
            type 'capt'
            int32 'ColL' int16 170 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 16 int32 22 int32 0
            pstring "Columns separated by:" int16 0
        }
        type 'objd' sized32 {
            type 'popb'
            int32 'colD' int16 180 int16 22 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 190 int32 18 int32 0
            int32 'colD' int32 0 int32 0 int32 0 pstring ""
            int16 206 int16 0 int16 1
        }
        type 'objd' sized32 {
            type 'capt'
            int32 'RowL' int16 170 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 16 int32 56 int32 0
            pstring "Rows separated by:" int16 0
        }
        type 'objd' sized32 {
            type 'popb'
            int32 'rowD' int16 180 int16 22 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 190 int32 52 int32 0
            int32 'rowD' int32 0 int32 0 int32 0 pstring ""
            int16 207 int16 0 int16 1
        }
        type 'objd' sized32 {
            type 'capt'
            int32 'EncL' int16 170 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 16 int32 98 int32 0
            pstring "Text written on:" int16 0
        }
        type 'objd' sized32 {
            type 'popb'
            int32 'Enco' int16 180 int16 22 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 190 int32 94 int32 0
            int32 'Enco' int32 0 int32 0 int32 0 pstring ""
            int16 3002 int16 0 int16 1
        }
        type 'objd' sized32 {
            type 'capt'
            int32 'LanL' int16 170 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 16 int32 132 int32 0
            pstring "Language:" int16 0
        }
        type 'objd' sized32 {
            type 'popb'
            int32 'Lang' int16 180 int16 22 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 190 int32 128 int32 0
            int32 'Lang' int32 0 int32 0 int32 0 pstring ""
            int16 3001 int16 0 int16 1
        }
        type 'objd' sized32 {
            type 'stxt'
            int32 'EncN' int16 408 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 16 int32 162 int32 0
            int32 0 int32 0 int32 0 int32 0
            pstring "" int16 0
        }
        type 'objd' sized32 {
            type 'cbox'
            int32 'RemD' int16 380 int16 20 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 16 int32 196 int32 0
            int32 'RemD' int32 0 int32 0 int32 1 pstring "Use these settings without asking"
        }
    type 'ends'
    type 'end.'
}

# 3003: Recent: how many files Open Recent keeps; Clear empties it at once.
resource 'PPob' 3003 {
    int16 2
    type 'objd' sized32 {
        type 'RecV'
        int32 0 int16 440 int16 330 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 0 int32 0 int32 0
        int32 440 int32 330 int32 0 int32 0 int32 1 int32 1 int8 0
    }
    type 'begs'
        type 'objd' sized32 {
            type 'capt'
            int32 'cntL' int16 170 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 16 int32 20 int32 0
            pstring "Files in Open Recent:" int16 0
        }
        type 'objd' sized32 {
            type 'etxt'
            int32 'cntR' int16 60 int16 22 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 190 int32 16 int32 0
            int32 'cntR' pstring "" int16 0 int16 3 int8 1
        }
        type 'objd' sized32 {
            type 'push'
            int32 'delR' int16 160 int16 24 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 16 int32 60 int32 0
            int32 'delR' int32 0 int32 0 int32 0 pstring "Clear Open Recent" int8 0
        }
    type 'ends'
    type 'end.'
}

# 3004: Print: margins in points, inches or centimetres, and what each page shows.
resource 'PPob' 3004 {
    int16 2
    type 'objd' sized32 {
        type 'prnV'
        int32 0 int16 440 int16 330 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 0 int32 0 int32 0
        int32 440 int32 330 int32 0 int32 0 int32 1 int32 1 int8 0
    }
    type 'begs'
        type 'objd' sized32 {
            type 'capt'
            int32 'mesL' int16 120 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 16 int32 20 int32 0
            pstring "Margins in:" int16 0
        }
        type 'objd' sized32 {
            type 'popb'
            int32 'meas' int16 160 int16 22 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 140 int32 16 int32 0
            int32 'meas' int32 0 int32 0 int32 0 pstring ""
            int16 3004 int16 0 int16 1
        }
        type 'objd' sized32 {
            type 'capt'
            int32 'topL' int16 70 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 16 int32 60 int32 0
            pstring "Top:" int16 0
        }
        type 'objd' sized32 {
            type 'etxt'
            int32 'topM' int16 90 int16 22 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 90 int32 56 int32 0
            int32 'topM' pstring "" int16 0 int16 8 int8 3
        }
        type 'objd' sized32 {
            type 'capt'
            int32 'lftL' int16 70 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 216 int32 60 int32 0
            pstring "Left:" int16 0
        }
        type 'objd' sized32 {
            type 'etxt'
            int32 'lftM' int16 90 int16 22 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 290 int32 56 int32 0
            int32 'lftM' pstring "" int16 0 int16 8 int8 3
        }
        type 'objd' sized32 {
            type 'capt'
            int32 'botL' int16 70 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 16 int32 94 int32 0
            pstring "Bottom:" int16 0
        }
        type 'objd' sized32 {
            type 'etxt'
            int32 'botM' int16 90 int16 22 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 90 int32 90 int32 0
            int32 'botM' pstring "" int16 0 int16 8 int8 3
        }
        type 'objd' sized32 {
            type 'capt'
            int32 'rigL' int16 70 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 216 int32 94 int32 0
            pstring "Right:" int16 0
        }
        type 'objd' sized32 {
            type 'etxt'
            int32 'rigM' int16 90 int16 22 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 290 int32 90 int32 0
            int32 'rigM' pstring "" int16 0 int16 8 int8 3
        }
        type 'objd' sized32 {
            type 'capt'
            int32 'pagL' int16 200 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 16 int32 138 int32 0
            pstring "On each page:" int16 0
        }
        type 'objd' sized32 {
            type 'cbox'
            int32 'grid' int16 380 int16 20 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 16 int32 160 int32 0
            int32 'grid' int32 0 int32 0 int32 1 pstring "Print the grid"
        }
        type 'objd' sized32 {
            type 'cbox'
            int32 'name' int16 380 int16 20 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 16 int32 184 int32 0
            int32 'name' int32 0 int32 0 int32 1 pstring "Sheet name in the header"
        }
        type 'objd' sized32 {
            type 'cbox'
            int32 'numb' int16 380 int16 20 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 16 int32 208 int32 0
            int32 'numb' int32 0 int32 0 int32 1 pstring "Page number in the footer"
        }
    type 'ends'
    type 'end.'
}

# 3005: delimiters and encoding of text exports to a file.
resource 'PPob' 3005 {
    int16 2
    type 'objd' sized32 {
        type 'DelV'
        int32 0 int16 440 int16 330 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 0 int32 0 int32 0
        int32 440 int32 330 int32 0 int32 0 int32 1 int32 1 int8 0
    }
    type 'begs'
        type 'objd' sized32 {
            type 'capt'
            int32 'ColL' int16 170 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 16 int32 22 int32 0
            pstring "Columns separated by:" int16 0
        }
        type 'objd' sized32 {
            type 'popb'
            int32 'colD' int16 180 int16 22 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 190 int32 18 int32 0
            int32 'colD' int32 0 int32 0 int32 0 pstring ""
            int16 206 int16 0 int16 1
        }
        type 'objd' sized32 {
            type 'capt'
            int32 'RowL' int16 170 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 16 int32 56 int32 0
            pstring "Rows separated by:" int16 0
        }
        type 'objd' sized32 {
            type 'popb'
            int32 'rowD' int16 180 int16 22 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 190 int32 52 int32 0
            int32 'rowD' int32 0 int32 0 int32 0 pstring ""
            int16 207 int16 0 int16 1
        }
        type 'objd' sized32 {
            type 'capt'
            int32 'EncL' int16 170 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 16 int32 98 int32 0
            pstring "Encoding:" int16 0
        }
        type 'objd' sized32 {
            type 'popb'
            int32 'Enco' int16 180 int16 22 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 190 int32 94 int32 0
            int32 'Enco' int32 0 int32 0 int32 0 pstring ""
            int16 3002 int16 0 int16 1
        }
        type 'objd' sized32 {
            type 'capt'
            int32 'LanL' int16 170 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 16 int32 132 int32 0
            pstring "Language:" int16 0
        }
        type 'objd' sized32 {
            type 'popb'
            int32 'Lang' int16 180 int16 22 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 190 int32 128 int32 0
            int32 'Lang' int32 0 int32 0 int32 0 pstring ""
            int16 3001 int16 0 int16 1
        }
        type 'objd' sized32 {
            type 'stxt'
            int32 'EncN' int16 408 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 16 int32 162 int32 0
            int32 0 int32 0 int32 0 int32 0
            pstring "" int16 0
        }
        type 'objd' sized32 {
            type 'cbox'
            int32 'addN' int16 380 int16 20 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 16 int32 196 int32 0
            int32 'addN' int32 0 int32 0 int32 1 pstring "Write each sheet's name before its rows"
        }
        type 'objd' sized32 {
            type 'cbox'
            int32 'RemD' int16 380 int16 20 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 16 int32 224 int32 0
            int32 'RemD' int32 0 int32 0 int32 1 pstring "Use these settings without asking"
        }
    type 'ends'
    type 'end.'
}

# 2004: asked before a text import when the settings say to ask; the import panel (layout
# 3002) is built into 'delV'.
resource 'PPob' 2004 {
    int16 2
    type 'objd' sized32 {
        type 'dlog'
        int32 'Deli' int16 4 int32 0x00040000  int16 280 int16 160 int16 440 int16 280
        int16 0 int16 0 int16 0 int16 0  int16 0 int16 0  int32 0  pstring "Delimiters"
        int32 'OK  ' int32 'Cncl'
    }
    type 'begs'
        type 'objd' sized32 {
            type 'view'
            int32 'delV' int16 440 int16 230 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 0 int32 0 int32 0
            int32 440 int32 230 int32 0 int32 0 int32 1 int32 1 int8 0
        }
        type 'objd' sized32 {
            type 'push'
            int32 'Cncl' int16 90 int16 24 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 236 int32 240 int32 0
            int32 901 int32 0 int32 0 int32 0 pstring "Cancel" int8 0
        }
        type 'objd' sized32 {
            type 'push'
            int32 'OK  ' int16 90 int16 24 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 336 int32 240 int32 0
            int32 900 int32 0 int32 0 int32 0 pstring "OK" int8 1
        }
    type 'ends'
    type 'end.'
}

# 2010: asked before a text export, with the export panel (layout 3005) in 'delV'.
resource 'PPob' 2010 {
    int16 2
    type 'objd' sized32 {
        type 'dlog'
        int32 'Deli' int16 4 int32 0x00040000  int16 280 int16 160 int16 440 int16 308
        int16 0 int16 0 int16 0 int16 0  int16 0 int16 0  int32 0  pstring "Delimiters"
        int32 'OK  ' int32 'Cncl'
    }
    type 'begs'
        type 'objd' sized32 {
            type 'view'
            int32 'delV' int16 440 int16 258 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 0 int32 0 int32 0
            int32 440 int32 258 int32 0 int32 0 int32 1 int32 1 int8 0
        }
        type 'objd' sized32 {
            type 'push'
            int32 'Cncl' int16 90 int16 24 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 236 int32 268 int32 0
            int32 901 int32 0 int32 0 int32 0 pstring "Cancel" int8 0
        }
        type 'objd' sized32 {
            type 'push'
            int32 'OK  ' int16 90 int16 24 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 336 int32 268 int32 0
            int32 900 int32 0 int32 0 int32 0 pstring "OK" int8 1
        }
    type 'ends'
    type 'end.'
}

# 2005: a delimiter of the user's own, 1 to 31 characters.
resource 'PPob' 2005 {
    int16 2
    type 'objd' sized32 {
        type 'dlog'
        int32 'Cust' int16 4 int32 0x00040000  int16 320 int16 220 int16 320 int16 116
        int16 0 int16 0 int16 0 int16 0  int16 0 int16 0  int32 0  pstring "Other Delimiter"
        int32 'OK  ' int32 'Cncl'
    }
    type 'begs'
        type 'objd' sized32 {
            type 'capt'
            int32 'Labl' int16 90 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 20 int32 24 int32 0
            pstring "Delimiter:" int16 0
        }
        type 'objd' sized32 {
            type 'etxt'
            int32 'EdtF' int16 180 int16 22 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 116 int32 20 int32 0
            int32 'EdtF' pstring "" int16 0 int16 31 int8 3
        }
        type 'objd' sized32 {
            type 'push'
            int32 'OK  ' int16 80 int16 24 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 220 int32 74 int32 0
            int32 900 int32 0 int32 0 int32 0 pstring "OK" int8 1
        }
        type 'objd' sized32 {
            type 'push'
            int32 'Cncl' int16 80 int16 24 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 128 int32 74 int32 0
            int32 901 int32 0 int32 0 int32 0 pstring "Cancel" int8 0
        }
    type 'ends'
    type 'end.'
}

# 206: the column delimiters; custom ones follow a separator at run time.
resource 'MENU' 206 {
    int16 206 int16 0 int16 0 int16 0 int16 0 int32 0xFFFFFFFF pstring "Columns"
    pstring "Tab" int8 0 int8 0 int8 0 int8 0
    pstring "Comma" int8 0 int8 0 int8 0 int8 0
    pstring "Space" int8 0 int8 0 int8 0 int8 0
    pstring "-" int8 0 int8 0 int8 0 int8 0
    pstring "Other\xC9" int8 0 int8 0 int8 0 int8 0
    int8 0
}

# 207: the row delimiters, the same way.
resource 'MENU' 207 {
    int16 207 int16 0 int16 0 int16 0 int16 0 int32 0xFFFFFFFF pstring "Rows"
    pstring "Return" int8 0 int8 0 int8 0 int8 0
    pstring "-" int8 0 int8 0 int8 0 int8 0
    pstring "Other\xC9" int8 0 int8 0 int8 0 int8 0
    int8 0
}

# 3001: the languages whose scripts are installed, filled at run time.
resource 'MENU' 3001 {
    int16 3001 int16 0 int16 0 int16 0 int16 0 int32 0xFFFFFFFF pstring "Language"
    int8 0
}

# 3002: the encoding families, filled from 'STR#' 23451.
resource 'MENU' 3002 {
    int16 3002 int16 0 int16 0 int16 0 int16 0 int32 0xFFFFFFFF pstring "Text Written On"
    int8 0
}

# 3004: units of the print margins.
resource 'MENU' 3004 {
    int16 3004 int16 0 int16 0 int16 0 int16 0 int32 0xFFFFFFFF pstring "Units"
    pstring "Points" int8 0 int8 0 int8 0 int8 0
    pstring "Inches" int8 0 int8 0 int8 0 int8 0
    pstring "Centimetres" int8 0 int8 0 int8 0 int8 0
    int8 0
}

# Names of the panels in the list: item = panel ID - 3000 (at most 15 characters shown).
resource 'STR#' 1503 "Preference panels" {
    strings {
        "General"
        "Text Import"
        "Recent"
        "Print"
        "Text Export"
        "Region"
        "Roman Fonts"
        ""
        ""
        "Cyrillic Fonts"
        "Japanese Fonts"
        "Chinese (Trad.)"
        "Chinese (Simp.)"
        "Korean Fonts"
        "Central Europe"
        "Thai Fonts"
        "System Fonts"
        "Symbol Fonts"
    }
}

# Languages of the import encodings, item = slot + 1.
resource 'STR#' 23449 "Languages" {
    strings {
        "Western"
        "Hebrew"
        "Arabic"
        "Cyrillic"
        "Japanese"
        "Traditional Chinese"
        "Simplified Chinese"
        "Korean"
        "Central European"
        "Thai"
    }
}

# The line under the encoding of the delimiter panels: import, by what the file is (1 no file:
# the preferences; 2 UTF-8; 3 UTF-16; 4 not UTF-8; 5 not UTF-8, from a Mac; 7 ASCII alone; 8 and
# 9 UTF-8 but for ^0 stray bytes, read as UTF-8; 10 the same, read in a code page; 11 not UTF-8, read as
# UTF-8; 12 and 13 not UTF-8, its letters those of Mac Roman or Windows Latin 1); 6 export. ^1
# stands for U+FFFD, which Mac Roman lacks.
resource 'STR#' 1504 "Encoding notes" {
    strings {
        "UTF-8 files are read as UTF-8, other text in this code page."
        "This file is UTF-8, and is read as UTF-8."
        "This file is UTF-16, as its byte-order mark says."
        "This file is not UTF-8: it is read in this code page."
        "This Mac file is not UTF-8: it is read in this code page."
        "UTF-8 keeps every character; a code page only its own."
        "This file is plain ASCII, read alike in every encoding."
        "This file is UTF-8 except for ^0 bytes, which show as ^1."
        "This file is UTF-8 except for 1 byte, which shows as ^1."
        "This file is mostly UTF-8, but is read in this code page."
        "This file is not UTF-8: each byte that is not shows as ^1."
        "This file is not UTF-8; its letters read right as Mac text."
        "This file is not UTF-8; its letters read right as Windows text."
    }
}

# Encoding families, item = family.
resource 'STR#' 23451 "Encoding families" {
    strings {
        "Macintosh"
        "Windows"
        "DOS"
        "ISO and others"
        "Unicode (UTF-8)"
    }
}
