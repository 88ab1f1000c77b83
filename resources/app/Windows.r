# The document window and the application's dialogs ('PPob' layouts; the
# fields of each class are listed in resources/README.md).

# Window 1000: a document window (class 6) with close, grow and zoom boxes
# that takes the target; shown once the document has set it up. Along its top
# the header 'Head' (33 pixels) with the sheet pop-up 'PNum', the jump-mark
# pop-up 'JmpM', the zoom pop-up 'ZmLv' and the zoom button 'ZmTo'; below it
# the grid 'Scrl'. The zoom controls keep to the right edge; the window is never
# narrower than the header needs.
resource 'PPob' 1000 {
    int16 2
    type 'objd' sized32 {
        type 'SVWd'
        int32 'SVWd' int16 6 int32 0x0D200000
        int16 24 int16 48 int16 900 int16 600
        int16 700 int16 200 int16 32767 int16 32767 int16 0 int16 0
        int32 0 pstring ""
    }
    type 'begs'
        type 'objd' sized32 {
            type 'whdr'
            int32 'Head' int16 900 int16 33 int8 1 int8 1  int8 1 int8 1 int8 1 int8 0  int32 0 int32 0 int32 0
            int32 900 int32 33 int32 0 int32 0 int32 1 int32 1 int8 0
        }
        type 'begs'
            type 'objd' sized32 {
                type 'capt'
                int32 'ShLb' int16 44 int16 16 int8 1 int8 1  int8 1 int8 1 int8 0 int8 0  int32 8 int32 9 int32 0
                pstring "Sheet:" int16 0
            }
            type 'objd' sized32 {
                type 'bbut'
                int32 'PNum' int16 180 int16 22 int8 1 int8 1  int8 1 int8 1 int8 0 int8 0  int32 54 int32 5 int32 0
                int32 'PNum' int32 0 int32 0 int32 0 pstring ""
                int16 1002 int16 0
            }
            type 'objd' sized32 {
                type 'capt'
                int32 'JmLb' int16 60 int16 16 int8 1 int8 1  int8 1 int8 1 int8 0 int8 0  int32 246 int32 9 int32 0
                pstring "Jump to:" int16 0
            }
            type 'objd' sized32 {
                type 'cbbt'
                int32 'JmpM' int16 150 int16 22 int8 1 int8 1  int8 1 int8 1 int8 0 int8 0  int32 308 int32 5 int32 0
                int32 0 int32 0 int32 0 int32 0 pstring "Jump Marks"
                int16 1003 int16 0 int32 'JmpM'
            }
            type 'objd' sized32 {
                type 'capt'
                int32 'ZmLb' int16 44 int16 16 int8 1 int8 1  int8 0 int8 1 int8 1 int8 0  int32 672 int32 9 int32 0
                pstring "Zoom:" int16 0
            }
            type 'objd' sized32 {
                type 'cbbt'
                int32 'ZmLv' int16 96 int16 22 int8 1 int8 1  int8 0 int8 1 int8 1 int8 0  int32 716 int32 5 int32 0
                int32 0 int32 0 int32 0 int32 0 pstring "Zoom"
                int16 1001 int16 7 int32 'ZmLv'
            }
            type 'objd' sized32 {
                type 'bbut'
                int32 'ZmTo' int16 72 int16 22 int8 1 int8 1  int8 0 int8 1 int8 1 int8 0  int32 818 int32 5 int32 0
                int32 'ZmTo' int32 0 int32 0 int32 0 pstring "100.00"
                int16 0 int16 0
            }
        type 'ends'
        type 'objd' sized32 {
            type 'SVce'
            int32 'Scrl' int16 900 int16 567 int8 1 int8 1  int8 1 int8 1 int8 1 int8 1  int32 0 int32 33 int32 0
            int32 900 int32 567 int32 0 int32 0 int32 17 int32 17 int8 0
        }
    type 'ends'
    type 'end.'
}

# The controls window 1000 listens to: the sheet pop-up and the zoom button.
resource 'RidL' 1000 { int16 2 int32 'PNum' int32 'ZmTo' }

# One number in a field 'EdtF' with OK and Cancel: the zoom (2001) and the
# sheet to go to (2002).
resource 'PPob' 2001 {
    int16 2
    type 'objd' sized32 {
        type 'dlog'
        int32 'Zoom' int16 4 int32 0  int16 300 int16 200 int16 300 int16 116
        int16 0 int16 0 int16 0 int16 0  int16 0 int16 0  int32 0  pstring "Zoom"
        int32 'OK  ' int32 'Cncl'
    }
    type 'begs'
        type 'objd' sized32 {
            type 'capt'
            int32 'Labl' int16 160 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 20 int32 24 int32 0
            pstring "Zoom in percent:" int16 0
        }
        type 'objd' sized32 {
            type 'etxt'
            int32 'EdtF' int16 90 int16 22 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 186 int32 20 int32 0
            int32 0 pstring "" int16 0 int16 6 int8 2
        }
        type 'objd' sized32 {
            type 'push'
            int32 'OK  ' int16 80 int16 24 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 200 int32 74 int32 0
            int32 900 int32 0 int32 0 int32 0 pstring "OK" int8 1
        }
        type 'objd' sized32 {
            type 'push'
            int32 'Cncl' int16 80 int16 24 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 108 int32 74 int32 0
            int32 901 int32 0 int32 0 int32 0 pstring "Cancel" int8 0
        }
    type 'ends'
    type 'end.'
}

resource 'PPob' 2002 {
    int16 2
    type 'objd' sized32 {
        type 'dlog'
        int32 'GoTo' int16 4 int32 0  int16 300 int16 200 int16 300 int16 116
        int16 0 int16 0 int16 0 int16 0  int16 0 int16 0  int32 0  pstring "Go to Sheet"
        int32 'OK  ' int32 'Cncl'
    }
    type 'begs'
        type 'objd' sized32 {
            type 'capt'
            int32 'Labl' int16 160 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 20 int32 24 int32 0
            pstring "Sheet number:" int16 0
        }
        type 'objd' sized32 {
            type 'etxt'
            int32 'EdtF' int16 90 int16 22 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 186 int32 20 int32 0
            int32 0 pstring "" int16 0 int16 5 int8 1
        }
        type 'objd' sized32 {
            type 'push'
            int32 'OK  ' int16 80 int16 24 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 200 int32 74 int32 0
            int32 900 int32 0 int32 0 int32 0 pstring "OK" int8 1
        }
        type 'objd' sized32 {
            type 'push'
            int32 'Cncl' int16 80 int16 24 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 108 int32 74 int32 0
            int32 901 int32 0 int32 0 int32 0 pstring "Cancel" int8 0
        }
    type 'ends'
    type 'end.'
}

# 2013: pictures the workbook holds that Grix cannot show. Show keeps their
# places (900), Remove drops them (901); 'Dont' makes the answer the rule.
resource 'PPob' 2013 {
    int16 2
    type 'objd' sized32 {
        type 'dlog'
        int32 'Pict' int16 4 int32 0  int16 260 int16 180 int16 440 int16 150
        int16 0 int16 0 int16 0 int16 0  int16 0 int16 0  int32 0  pstring "Pictures"
        int32 'OK  ' int32 'Cncl'
    }
    type 'begs'
        type 'objd' sized32 {
            type 'stxt'
            int32 'text' int16 400 int16 52 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 20 int32 16 int32 0
            int32 0 int32 0 int32 0 int32 0
            pstring "This workbook holds pictures in a form Grix cannot show. Keep their places in the sheets, or remove them?"
            int16 0
        }
        type 'objd' sized32 {
            type 'cbox'
            int32 'Dont' int16 400 int16 20 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 20 int32 72 int32 0
            int32 0 int32 0 int32 0 int32 1 pstring "Do the same for other workbooks without asking"
        }
        type 'objd' sized32 {
            type 'push'
            int32 'OK  ' int16 90 int16 24 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 330 int32 110 int32 0
            int32 900 int32 0 int32 0 int32 0 pstring "Keep" int8 1
        }
        type 'objd' sized32 {
            type 'push'
            int32 'Cncl' int16 90 int16 24 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 228 int32 110 int32 0
            int32 901 int32 0 int32 0 int32 0 pstring "Remove" int8 0
        }
    type 'ends'
    type 'end.'
}

# The questions of the alert functions ('text' the message, 'Chck' the box,
# 'OK  ' the first button, 'Cncl' the second, 'Xtra' the third): 2017 and 2018
# with two and three buttons, 2019 and 2020 the same with room for longer texts.
resource 'PPob' 2017 {
    int16 2
    type 'objd' sized32 {
        type 'dlog'
        int32 'Ask ' int16 4 int32 0  int16 240 int16 180 int16 460 int16 146
        int16 0 int16 0 int16 0 int16 0  int16 0 int16 0  int32 0  pstring "Grix"
        int32 'OK  ' int32 'Cncl'
    }
    type 'begs'
        type 'objd' sized32 {
            type 'stxt'
            int32 'text' int16 420 int16 48 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 20 int32 16 int32 0
            int32 0 int32 0 int32 0 int32 0 pstring "" int16 0
        }
        type 'objd' sized32 {
            type 'cbox'
            int32 'Chck' int16 420 int16 20 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 20 int32 72 int32 0
            int32 0 int32 0 int32 0 int32 1 pstring "Do not ask again"
        }
        type 'objd' sized32 {
            type 'push'
            int32 'OK  ' int16 150 int16 24 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 290 int32 106 int32 0
            int32 900 int32 0 int32 0 int32 0 pstring "OK" int8 1
        }
        type 'objd' sized32 {
            type 'push'
            int32 'Cncl' int16 110 int16 24 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 170 int32 106 int32 0
            int32 901 int32 0 int32 0 int32 0 pstring "Cancel" int8 0
        }
    type 'ends'
    type 'end.'
}
resource 'PPob' 2018 {
    int16 2
    type 'objd' sized32 {
        type 'dlog'
        int32 'Ask ' int16 4 int32 0  int16 240 int16 180 int16 520 int16 146
        int16 0 int16 0 int16 0 int16 0  int16 0 int16 0  int32 0  pstring "Grix"
        int32 'OK  ' int32 'Cncl'
    }
    type 'begs'
        type 'objd' sized32 {
            type 'stxt'
            int32 'text' int16 480 int16 48 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 20 int32 16 int32 0
            int32 0 int32 0 int32 0 int32 0 pstring "" int16 0
        }
        type 'objd' sized32 {
            type 'cbox'
            int32 'Chck' int16 480 int16 20 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 20 int32 72 int32 0
            int32 0 int32 0 int32 0 int32 1 pstring "Do not ask again"
        }
        type 'objd' sized32 {
            type 'push'
            int32 'OK  ' int16 150 int16 24 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 350 int32 106 int32 0
            int32 900 int32 0 int32 0 int32 0 pstring "OK" int8 1
        }
        type 'objd' sized32 {
            type 'push'
            int32 'Cncl' int16 110 int16 24 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 230 int32 106 int32 0
            int32 901 int32 0 int32 0 int32 0 pstring "Cancel" int8 0
        }
        type 'objd' sized32 {
            type 'push'
            int32 'Xtra' int16 150 int16 24 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 20 int32 106 int32 0
            int32 'Xtra' int32 0 int32 0 int32 0 pstring "Other" int8 0
        }
    type 'ends'
    type 'end.'
}
resource 'PPob' 2019 {
    int16 2
    type 'objd' sized32 {
        type 'dlog'
        int32 'Ask ' int16 4 int32 0  int16 240 int16 180 int16 520 int16 194
        int16 0 int16 0 int16 0 int16 0  int16 0 int16 0  int32 0  pstring "Grix"
        int32 'OK  ' int32 'Cncl'
    }
    type 'begs'
        type 'objd' sized32 {
            type 'stxt'
            int32 'text' int16 480 int16 96 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 20 int32 16 int32 0
            int32 0 int32 0 int32 0 int32 0 pstring "" int16 0
        }
        type 'objd' sized32 {
            type 'cbox'
            int32 'Chck' int16 480 int16 20 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 20 int32 120 int32 0
            int32 0 int32 0 int32 0 int32 1 pstring "Do not ask again"
        }
        type 'objd' sized32 {
            type 'push'
            int32 'OK  ' int16 150 int16 24 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 350 int32 154 int32 0
            int32 900 int32 0 int32 0 int32 0 pstring "OK" int8 1
        }
        type 'objd' sized32 {
            type 'push'
            int32 'Cncl' int16 110 int16 24 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 230 int32 154 int32 0
            int32 901 int32 0 int32 0 int32 0 pstring "Cancel" int8 0
        }
    type 'ends'
    type 'end.'
}
resource 'PPob' 2020 {
    int16 2
    type 'objd' sized32 {
        type 'dlog'
        int32 'Ask ' int16 4 int32 0  int16 240 int16 180 int16 560 int16 194
        int16 0 int16 0 int16 0 int16 0  int16 0 int16 0  int32 0  pstring "Grix"
        int32 'OK  ' int32 'Cncl'
    }
    type 'begs'
        type 'objd' sized32 {
            type 'stxt'
            int32 'text' int16 520 int16 96 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 20 int32 16 int32 0
            int32 0 int32 0 int32 0 int32 0 pstring "" int16 0
        }
        type 'objd' sized32 {
            type 'cbox'
            int32 'Chck' int16 520 int16 20 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 20 int32 120 int32 0
            int32 0 int32 0 int32 0 int32 1 pstring "Do not ask again"
        }
        type 'objd' sized32 {
            type 'push'
            int32 'OK  ' int16 150 int16 24 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 390 int32 154 int32 0
            int32 900 int32 0 int32 0 int32 0 pstring "OK" int8 1
        }
        type 'objd' sized32 {
            type 'push'
            int32 'Cncl' int16 110 int16 24 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 270 int32 154 int32 0
            int32 901 int32 0 int32 0 int32 0 pstring "Cancel" int8 0
        }
        type 'objd' sized32 {
            type 'push'
            int32 'Xtra' int16 150 int16 24 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 20 int32 154 int32 0
            int32 'Xtra' int32 0 int32 0 int32 0 pstring "Other" int8 0
        }
    type 'ends'
    type 'end.'
}
