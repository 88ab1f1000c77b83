# The font panels (layout 3007, one per script slot), the Region panel
# (3006), the dialog that defines a font substitution (2009), their menus and
# string lists, and the icons of the preferences dialog's list of panels.
# Fields of each class: resources/README.md.

# Icons of the panel list, one per panel ID: 32 x 32 icon families drawn by
# tools/gen-pref-icons.py.
resource 'icns' 3001 { file "icons/3001.icns" }
resource 'icns' 3002 { file "icons/3002.icns" }
resource 'icns' 3003 { file "icons/3003.icns" }
resource 'icns' 3004 { file "icons/3004.icns" }
resource 'icns' 3005 { file "icons/3005.icns" }
resource 'icns' 3006 { file "icons/3006.icns" }
resource 'icns' 3007 { file "icons/3007.icns" }
resource 'icns' 3010 { file "icons/3010.icns" }
resource 'icns' 3011 { file "icons/3011.icns" }
resource 'icns' 3012 { file "icons/3012.icns" }
resource 'icns' 3013 { file "icons/3013.icns" }
resource 'icns' 3014 { file "icons/3014.icns" }
resource 'icns' 3015 { file "icons/3015.icns" }
resource 'icns' 3016 { file "icons/3016.icns" }
resource 'icns' 3017 { file "icons/3017.icns" }
resource 'icns' 3018 { file "icons/3018.icns" }

# Labels of the panel list: 11 points, centred.
resource 'Txtr' 3000 {
    int16 11 int16 0 int16 1 int16 1  int16 0 int16 0 int16 0  int16 0 pstring ""
}

# 3007: a font panel. 'defF' names the script slot ('STR#' 1004), 'fntF' and
# 'fntS' choose the default font and size, 'tab2' lists the substitutions
# (name in the workbook, font shown instead; a double click, 22, changes
# one), 'addB', 'chgB' and 'delB' edit them.
resource 'PPob' 3007 {
    int16 2
    type 'objd' sized32 {
        type 'FntV'
        int32 'FntV' int16 440 int16 330 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 0 int32 0 int32 0
        int32 440 int32 330 int32 0 int32 0 int32 1 int32 1 int8 0
    }
    type 'begs'
        type 'objd' sized32 {
            type 'stxt'
            int32 'defF' int16 416 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 12 int32 8 int32 0
            int32 0 int32 0 int32 0 int32 0 pstring "" int16 3001
        }
        type 'objd' sized32 {
            type 'stxt'
            int32 0 int16 104 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 12 int32 42 int32 0
            int32 0 int32 0 int32 0 int32 0 pstring "Default font:" int16 0
        }
        type 'objd' sized32 {
            type 'popb'
            int32 'fntF' int16 196 int16 22 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 116 int32 38 int32 0
            int32 'fntF' int32 0 int32 0 int32 0 pstring ""
            int16 0 int16 0 int16 1
        }
        type 'objd' sized32 {
            type 'stxt'
            int32 0 int16 36 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 322 int32 42 int32 0
            int32 0 int32 0 int32 0 int32 0 pstring "Size:" int16 0
        }
        type 'objd' sized32 {
            type 'popb'
            int32 'fntS' int16 70 int16 22 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 358 int32 38 int32 0
            int32 'fntS' int32 0 int32 0 int32 0 pstring ""
            int16 3007 int16 0 int16 2
        }
        type 'objd' sized32 {
            type 'stxt'
            int32 0 int16 416 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 12 int32 76 int32 0
            int32 0 int32 0 int32 0 int32 0 pstring "Font substitutions:" int16 3001
        }
        type 'objd' sized32 {
            type 'stxt'
            int32 0 int16 200 int16 16 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 14 int32 98 int32 0
            int32 0 int32 0 int32 0 int32 0 pstring "Font named in the workbook" int16 3002
        }
        type 'objd' sized32 {
            type 'stxt'
            int32 0 int16 200 int16 16 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 223 int32 98 int32 0
            int32 0 int32 0 int32 0 int32 0 pstring "Shown with" int16 3002
        }
        type 'objd' sized32 {
            type 'FMtV'
            int32 'tab2' int16 416 int16 162 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 12 int32 116 int32 0
            int32 416 int32 162 int32 0 int32 0 int32 1 int32 18 int8 0
            int32 0 int32 1 int16 18 int16 416 int8 0 int8 1 int32 0
            int32 22 int32 0 int16 0 int32 0
        }
        type 'objd' sized32 {
            type 'push'
            int32 'addB' int16 96 int16 24 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 12 int32 290 int32 0
            int32 'addB' int32 0 int32 0 int32 0 pstring "Add…" int8 0
        }
        type 'objd' sized32 {
            type 'push'
            int32 'chgB' int16 96 int16 24 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 116 int32 290 int32 0
            int32 'chgB' int32 0 int32 0 int32 0 pstring "Change…" int8 0
        }
        type 'objd' sized32 {
            type 'push'
            int32 'delB' int16 96 int16 24 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 220 int32 290 int32 0
            int32 'delB' int32 0 int32 0 int32 0 pstring "Delete" int8 0
        }
    type 'ends'
    type 'end.'
}

# Sizes of the font panel's 'fntS', in the order of its size table.
resource 'MENU' 3007 {
    int16 3007 int16 0 int16 0 int16 0 int16 0 int32 0xFFFFFFFF pstring "Size"
    pstring "8" int8 0 int8 0 int8 0 int8 0
    pstring "9" int8 0 int8 0 int8 0 int8 0
    pstring "10" int8 0 int8 0 int8 0 int8 0
    pstring "12" int8 0 int8 0 int8 0 int8 0
    pstring "14" int8 0 int8 0 int8 0 int8 0
    pstring "18" int8 0 int8 0 int8 0 int8 0
    pstring "20" int8 0 int8 0 int8 0 int8 0
    pstring "24" int8 0 int8 0 int8 0 int8 0
    pstring "28" int8 0 int8 0 int8 0 int8 0
    pstring "36" int8 0 int8 0 int8 0 int8 0
    pstring "48" int8 0 int8 0 int8 0 int8 0
    int8 0
}

# 3006: the Region panel: the region ('regP') and its language ('lngP').
resource 'PPob' 3006 {
    int16 2
    type 'objd' sized32 {
        type 'RegV'
        int32 'RegV' int16 440 int16 330 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 0 int32 0 int32 0
        int32 440 int32 330 int32 0 int32 0 int32 1 int32 1 int8 0
    }
    type 'begs'
        type 'objd' sized32 {
            type 'stxt'
            int32 0 int16 416 int16 36 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 12 int32 8 int32 0
            int32 0 int32 0 int32 0 int32 0
            pstring "For each region, the language whose fonts you prefer for its scripts."
            int16 0
        }
        type 'objd' sized32 {
            type 'stxt'
            int32 0 int16 90 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 12 int32 58 int32 0
            int32 0 int32 0 int32 0 int32 0 pstring "Region:" int16 0
        }
        type 'objd' sized32 {
            type 'popb'
            int32 'regP' int16 220 int16 22 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 104 int32 54 int32 0
            int32 'regP' int32 0 int32 0 int32 0 pstring ""
            int16 0 int16 0 int16 1
        }
        type 'objd' sized32 {
            type 'stxt'
            int32 0 int16 90 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 12 int32 92 int32 0
            int32 0 int32 0 int32 0 int32 0 pstring "Language:" int16 0
        }
        type 'objd' sized32 {
            type 'popb'
            int32 'lngP' int16 220 int16 22 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 104 int32 88 int32 0
            int32 'lngP' int32 0 int32 0 int32 0 pstring ""
            int16 3000 int16 0 int16 1
        }
    type 'ends'
    type 'end.'
}

# The Region panel's language pop-up starts empty; its items come from the
# region's string list.
resource 'MENU' 3000 {
    int16 3000 int16 0 int16 0 int16 0 int16 0 int32 0xFFFFFFFF pstring "Language"
    int8 0
}

# 2009: a font substitution: the name a workbook uses ('Mtch') and the font to
# show instead ('With', also chosen from 'fntF').
resource 'PPob' 2009 {
    int16 2
    type 'objd' sized32 {
        type 'dlog'
        int32 'FMch' int16 4 int32 0  int16 280 int16 200 int16 400 int16 170
        int16 0 int16 0 int16 0 int16 0  int16 0 int16 0  int32 0  pstring "Font Substitution"
        int32 'OK  ' int32 'Cncl'
    }
    type 'begs'
        type 'objd' sized32 {
            type 'stxt'
            int32 0 int16 120 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 16 int32 22 int32 0
            int32 0 int32 0 int32 0 int32 0 pstring "Font in workbook:" int16 0
        }
        type 'objd' sized32 {
            type 'stxt'
            int32 0 int16 120 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 16 int32 60 int32 0
            int32 0 int32 0 int32 0 int32 0 pstring "Show it with:" int16 0
        }
        type 'objd' sized32 {
            type 'seTx'
            int32 'Mtch' int16 240 int16 22 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 142 int32 18 int32 0
            int32 'Mtch' pstring "" int16 0 int16 63 int8 3
        }
        type 'objd' sized32 {
            type 'seTx'
            int32 'With' int16 240 int16 22 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 142 int32 56 int32 0
            int32 'With' pstring "" int16 0 int16 63 int8 3
        }
        type 'objd' sized32 {
            type 'popb'
            int32 'fntF' int16 240 int16 22 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 142 int32 88 int32 0
            int32 'fntF' int32 0 int32 0 int32 0 pstring ""
            int16 0 int16 0 int16 1
        }
        type 'objd' sized32 {
            type 'push'
            int32 'OK  ' int16 90 int16 24 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 292 int32 130 int32 0
            int32 900 int32 0 int32 0 int32 0 pstring "OK" int8 1
        }
        type 'objd' sized32 {
            type 'push'
            int32 'Cncl' int16 90 int16 24 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 190 int32 130 int32 0
            int32 901 int32 0 int32 0 int32 0 pstring "Cancel" int8 0
        }
    type 'ends'
    type 'end.'
}

# Names of the script slots, item = slot + 1.
resource 'STR#' 1004 "Script slots" {
    strings {
        "Fonts for Western languages"
        "Fonts for Hebrew"
        "Fonts for Arabic"
        "Fonts for Cyrillic"
        "Fonts for Japanese"
        "Fonts for Traditional Chinese"
        "Fonts for Simplified Chinese"
        "Fonts for Korean"
        "Fonts for Central European languages"
        "Fonts for Thai"
        "Fonts for other scripts"
        "Symbol fonts"
    }
}

# The regions: item 1 the region, item k + 2 its script k.
resource 'STR#' 26004 "Middle East" {
    strings { "Middle East" "Hebrew" "Arabic" }
}
resource 'STR#' 26005 "East Asia" {
    strings { "East Asia" "Japanese" "Traditional Chinese" "Simplified Chinese" "Korean" }
}

# Captions of the font panel: the slot's name in bold, the list's headings small.
resource 'Txtr' 3001 {
    int16 0 int16 1 int16 0 int16 1  int16 0 int16 0 int16 0  int16 0 pstring ""
}
resource 'Txtr' 3002 {
    int16 10 int16 0 int16 0 int16 1  int16 0x4444 int16 0x4444 int16 0x4444  int16 0 pstring ""
}
