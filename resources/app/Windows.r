# The document window and the application's dialogs ('PPob' layouts; the
# fields of each class are listed in resources/README.md).

# Window 1000: a document window (class 6) with close, grow and zoom boxes
# that takes the target; shown once the document has set it up. Along its top
# the header 'Head' (33 pixels) with the sheet pop-up 'PNum', the jump-mark
# pop-up 'JmpM', the zoom pop-up 'ZmLv' and the zoom button 'ZmTo'; below it
# the grid 'Scrl' (its image width is the scroll bars' width; after the view's
# data four scroll-bar indents, a pane ID and live scrolling) with its four cell
# panes, two column and two row headers, the corner and the two split boxes,
# placed where the grid lays them out. The zoom controls keep to the right edge; the window is never
# narrower than the header needs. The header's controls carry hints ('Hint':
# the attachment's data, the text, then list and item, text traits, position,
# text and background colours, 3D look, times out, ticks, justification).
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
            type 'begs'
                type 'objd' sized32 {
                    type 'Hint'
                    int32 0xFFFFFFFE int8 1 pstring "The sheet shown. Choose another sheet here."
                    int16 0 int16 0 int16 130 int16 3  int16 0 int16 0 int16 0  int16 0 int16 0 int16 0
                    int8 0 int8 1 int32 150 int16 0 int32 0
                }
            type 'ends'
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
            type 'begs'
                type 'objd' sized32 {
                    type 'Hint'
                    int32 0xFFFFFFFE int8 1 pstring "Jumps to a named area of the workbook."
                    int16 0 int16 0 int16 130 int16 3  int16 0 int16 0 int16 0  int16 0 int16 0 int16 0
                    int8 0 int8 1 int32 150 int16 0 int32 0
                }
            type 'ends'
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
            type 'begs'
                type 'objd' sized32 {
                    type 'Hint'
                    int32 0xFFFFFFFE int8 1 pstring "Zoom levels, and fitting the sheet to the window."
                    int16 0 int16 0 int16 130 int16 3  int16 0 int16 0 int16 0  int16 0 int16 0 int16 0
                    int8 0 int8 1 int32 150 int16 0 int32 0
                }
            type 'ends'
            type 'objd' sized32 {
                type 'bbut'
                int32 'ZmTo' int16 72 int16 22 int8 1 int8 1  int8 0 int8 1 int8 1 int8 0  int32 818 int32 5 int32 0
                int32 'ZmTo' int32 0 int32 0 int32 0 pstring "100.00"
                int16 0 int16 0
            }
            type 'begs'
                type 'objd' sized32 {
                    type 'Hint'
                    int32 0xFFFFFFFE int8 1 pstring "The zoom in percent. Click to type another."
                    int16 0 int16 0 int16 130 int16 3  int16 0 int16 0 int16 0  int16 0 int16 0 int16 0
                    int8 0 int8 1 int32 150 int16 0 int32 0
                }
            type 'ends'
        type 'ends'
        type 'objd' sized32 {
            type 'SVsv'
            int32 'Scrl' int16 900 int16 567 int8 1 int8 1  int8 1 int8 1 int8 1 int8 1  int32 0 int32 33 int32 0
            int32 16 int32 567 int32 0 int32 0 int32 1 int32 1 int8 0
            int16 0 int16 0 int16 0 int16 0 int32 0 int8 1
        }
        type 'begs'
            type 'objd' sized32 {
                type 'SVce'
                int32 'cel1' int16 10 int16 10 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 37 int32 17 int32 0
                int32 10 int32 10 int32 0 int32 0 int32 17 int32 17 int8 0
            }
            type 'objd' sized32 {
                type 'SVce'
                int32 'cel2' int16 10 int16 10 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 37 int32 17 int32 0
                int32 10 int32 10 int32 0 int32 0 int32 17 int32 17 int8 0
            }
            type 'objd' sized32 {
                type 'SVce'
                int32 'cel3' int16 10 int16 10 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 37 int32 17 int32 0
                int32 10 int32 10 int32 0 int32 0 int32 17 int32 17 int8 0
            }
            type 'objd' sized32 {
                type 'SVce'
                int32 'cel4' int16 10 int16 10 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 37 int32 17 int32 0
                int32 10 int32 10 int32 0 int32 0 int32 17 int32 17 int8 0
            }
            type 'objd' sized32 {
                type 'SVco'
                int32 'col1' int16 10 int16 16 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 37 int32 1 int32 0
                int32 10 int32 16 int32 0 int32 0 int32 17 int32 17 int8 0
            }
            type 'objd' sized32 {
                type 'SVco'
                int32 'col2' int16 10 int16 16 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 37 int32 1 int32 0
                int32 10 int32 16 int32 0 int32 0 int32 17 int32 17 int8 0
            }
            type 'objd' sized32 {
                type 'SVro'
                int32 'row1' int16 36 int16 10 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 1 int32 17 int32 0
                int32 36 int32 10 int32 0 int32 0 int32 17 int32 17 int8 0
            }
            type 'objd' sized32 {
                type 'SVro'
                int32 'row2' int16 36 int16 10 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 1 int32 17 int32 0
                int32 36 int32 10 int32 0 int32 0 int32 17 int32 17 int8 0
            }
            type 'objd' sized32 {
                type 'TLPl'
                int32 'TpLt' int16 36 int16 16 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 1 int32 1 int32 0
            }
            type 'objd' sized32 {
                type 'BrPl'
                int32 'vSpl' int16 16 int16 4 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 0 int32 0 int32 0
                int32 16 int32 4 int32 0 int32 0 int32 1 int32 1 int8 0
            }
            type 'objd' sized32 {
                type 'BrPl'
                int32 'hSpl' int16 4 int16 16 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 0 int32 0 int32 0
                int32 4 int32 16 int32 0 int32 0 int32 1 int32 1 int8 0
            }
        type 'ends'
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

# 2000: Find. The text to look for in 'EdtF' (its changes broadcast 'EdtF',
# so OK is enabled only while there is text); OK searches (900), Cancel (901).
resource 'PPob' 2000 {
    int16 2
    type 'objd' sized32 {
        type 'dlog'
        int32 'Find' int16 4 int32 0  int16 300 int16 200 int16 380 int16 116
        int16 0 int16 0 int16 0 int16 0  int16 0 int16 0  int32 0  pstring "Find"
        int32 'OK  ' int32 'Cncl'
    }
    type 'begs'
        type 'objd' sized32 {
            type 'capt'
            int32 'Labl' int16 50 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 20 int32 24 int32 0
            pstring "Find:" int16 0
        }
        type 'objd' sized32 {
            type 'etxt'
            int32 'EdtF' int16 280 int16 22 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 76 int32 20 int32 0
            int32 'EdtF' pstring "" int16 0 int16 255 int8 0
        }
        type 'objd' sized32 {
            type 'push'
            int32 'OK  ' int16 80 int16 24 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 280 int32 74 int32 0
            int32 900 int32 0 int32 0 int32 0 pstring "Find" int8 1
        }
        type 'objd' sized32 {
            type 'push'
            int32 'Cncl' int16 80 int16 24 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 188 int32 74 int32 0
            int32 901 int32 0 int32 0 int32 0 pstring "Cancel" int8 0
        }
    type 'ends'
    type 'end.'
}

# 2003: Find with the text engine's field ('TxnF'), which takes text in every
# script; otherwise as 2000. The field: no frame type of its own, margins of
# 2 at the sides, a focus ring, Return, Enter and Tab left to the dialog, 255
# characters.
resource 'PPob' 2003 {
    int16 2
    type 'objd' sized32 {
        type 'dlog'
        int32 'Find' int16 4 int32 0  int16 300 int16 200 int16 380 int16 116
        int16 0 int16 0 int16 0 int16 0  int16 0 int16 0  int32 0  pstring "Find"
        int32 'OK  ' int32 'Cncl'
    }
    type 'begs'
        type 'objd' sized32 {
            type 'capt'
            int32 'Labl' int16 50 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 20 int32 24 int32 0
            pstring "Find:" int16 0
        }
        type 'objd' sized32 {
            type 'TxnF'
            int32 'EdtF' int16 280 int16 25 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 76 int32 18 int32 0
            int32 'EdtF' int32 0 int32 0 int32 0
            int16 0 int16 0  int16 0 int16 2 int16 0 int16 2  int16 0x0200
            int16 0xFFFF int16 0xFFFF int16 0xFFFF  int16 0 int16 0 int16 0 int16 255
            pstring ""
        }
        type 'objd' sized32 {
            type 'push'
            int32 'OK  ' int16 80 int16 24 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 280 int32 74 int32 0
            int32 900 int32 0 int32 0 int32 0 pstring "Find" int8 1
        }
        type 'objd' sized32 {
            type 'push'
            int32 'Cncl' int16 80 int16 24 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 188 int32 74 int32 0
            int32 901 int32 0 int32 0 int32 0 pstring "Cancel" int8 0
        }
    type 'ends'
    type 'end.'
}

# The progress window of a long run: the bar (percentages 0 to 100) and
# Cancel (901; Escape presses it too). The title is an item of 'STR#' 1234.
resource 'PPob' 1234 {
    int16 2
    type 'objd' sized32 {
        type 'dlog'
        int32 'Prog' int16 4 int32 0  int16 322 int16 220 int16 380 int16 92
        int16 0 int16 0 int16 0 int16 0  int16 0 int16 0  int32 0  pstring "Grix"
        int32 0 int32 'Cncl'
    }
    type 'begs'
        type 'objd' sized32 {
            type 'pbar'
            int32 'pBar' int16 340 int16 14 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 20 int32 24 int32 0
            int32 0 int32 0 int32 0 int32 100 pstring ""
            int8 0
        }
        type 'objd' sized32 {
            type 'push'
            int32 'Cncl' int16 90 int16 24 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 270 int32 54 int32 0
            int32 901 int32 0 int32 0 int32 0 pstring "Cancel" int8 0
        }
    type 'ends'
    type 'end.'
}

# 2006: file information. The file's name in 'fNam', then label and value rows
# in the two-column list 'tab2'; OK closes.
resource 'PPob' 2006 {
    int16 2
    type 'objd' sized32 {
        type 'dlog'
        int32 'Info' int16 4 int32 0  int16 280 int16 160 int16 460 int16 250
        int16 0 int16 0 int16 0 int16 0  int16 0 int16 0  int32 0  pstring "File Information"
        int32 'OK  ' int32 'OK  '
    }
    type 'begs'
        type 'objd' sized32 {
            type 'stxt'
            int32 'fNam' int16 420 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 20 int32 14 int32 0
            int32 0 int32 0 int32 0 int32 0 pstring "" int16 0
        }
        type 'objd' sized32 {
            type '2Col'
            int32 'tab2' int16 420 int16 128 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 20 int32 40 int32 0
            int32 420 int32 128 int32 0 int32 0 int32 1 int32 18 int8 0
            int32 0 int32 0 int16 18 int16 210 int8 0 int8 0 int32 0
            int32 0 int32 0 int16 0 int32 0
        }
        type 'objd' sized32 {
            type 'push'
            int32 'OK  ' int16 80 int16 24 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 360 int32 210 int32 0
            int32 900 int32 0 int32 0 int32 0 pstring "OK" int8 1
        }
    type 'ends'
    type 'end.'
}

# The about box: any click or key closes it. 'Vers' shows the version.
resource 'PPob' 2007 {
    int16 2
    type 'objd' sized32 {
        type 'AbBo'
        int32 'Abou' int16 4 int32 0  int16 312 int16 170 int16 400 int16 200
        int16 0 int16 0 int16 0 int16 0  int16 0 int16 0  int32 0  pstring "About Grix"
        int32 0 int32 0
    }
    type 'begs'
        type 'objd' sized32 {
            type 'capt'
            int32 'Name' int16 360 int16 32 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 20 int32 18 int32 0
            pstring "Grix" int16 2007
        }
        type 'objd' sized32 {
            type 'capt'
            int32 'Vers' int16 360 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 20 int32 54 int32 0
            pstring "Version" int16 2008
        }
        type 'objd' sized32 {
            type 'stxt'
            int32 'Desc' int16 360 int16 64 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 20 int32 84 int32 0
            int32 0 int32 0 int32 0 int32 0
            pstring "Shows Excel, Open XML, XML spreadsheet, AppleWorks and delimited-text workbooks as they were laid out, and converts them to XML spreadsheets, AppleWorks, RTF and delimited text."
            int16 2008
        }
        type 'objd' sized32 {
            type 'capt'
            int32 'Hint' int16 360 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 20 int32 166 int32 0
            pstring "Click or press any key to close." int16 2009
        }
    type 'ends'
    type 'end.'
}

# The Save dialog's own item: the pop-up of export formats (its menu is filled
# from the installed exporters; 'CNTL' fields: bounds, value, visible, fill,
# title width, menu ID, pop-up kind 400, reference constant, title).
resource 'DITL' 2345 {
    count16minus1 {
        item { int32 0 int16 6 int16 0 int16 28 int16 280 int8 7 int8 2 int16 2345 }
    }
}
resource 'CNTL' 2345 {
    int16 6 int16 0 int16 28 int16 280 int16 1 int8 1 int8 0 int16 70 int16 2345 int16 400 int32 0
    pstring "Format:"
}

# Text traits of the about box: the name, its texts, the closing hint.
resource 'Txtr' 2007 {
    int16 24 int16 1 int16 1 int16 1  int16 0 int16 0 int16 0  int16 0 pstring ""
}
resource 'Txtr' 2008 {
    int16 12 int16 0 int16 1 int16 1  int16 0 int16 0 int16 0  int16 0 pstring ""
}
resource 'Txtr' 2009 {
    int16 10 int16 0 int16 1 int16 1  int16 0x7777 int16 0x7777 int16 0x7777  int16 0 pstring ""
}

# Text traits 130: the hints' text.
resource 'Txtr' 130 {
    int16 11 int16 0 int16 -2 int16 1  int16 0 int16 0 int16 0  int16 0 pstring ""
}
