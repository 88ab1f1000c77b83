# Controls for the framework's tests (see resources/README.md for the 'PPob' form).
# Pane data: id, width, height, visible, enabled, bound left/top/right/bottom,
# left, top (in the superview's image), user constant.
# Control data after it: value message, value, minimum, maximum; control panes
# add their title.

# One of each control in a view, with a radio group view and a radio group
# attachment.
resource 'PPob' 1200 {
    int16 2
    type 'objd' sized32 {
        type 'view'
        int32 'ctls' int16 400 int16 300 int8 1 int8 1  int8 1 int8 1 int8 1 int8 1  int32 0 int32 0 int32 0
        int32 400 int32 300 int32 0 int32 0 int32 1 int32 1 int8 0
    }
    type 'begs'
        type 'objd' sized32 {
            type 'push'
            int32 'OK  ' int16 80 int16 20 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 10 int32 10 int32 0
            int32 900 int32 0 int32 0 int32 0 pstring "OK"
            int8 1
        }
        type 'objd' sized32 {
            type 'cbox'
            int32 'grid' int16 120 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 10 int32 40 int32 0
            int32 'grid' int32 0 int32 0 int32 1 pstring "Print grid"
        }
        type 'objd' sized32 {
            type 'rgpv'
            int32 'rgv ' int16 120 int16 60 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 10 int32 70 int32 0
            int32 120 int32 60 int32 0 int32 0 int32 1 int32 1 int8 0
            int32 'Show'
        }
        type 'begs'
            type 'objd' sized32 {
                type 'rdbt'
                int32 'Warn' int16 110 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 0 int32 0 int32 0
                int32 'Warn' int32 1 int32 0 int32 1 pstring "Ask"
            }
            type 'objd' sized32 {
                type 'rdbt'
                int32 'Show' int16 110 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 0 int32 20 int32 0
                int32 'Show' int32 0 int32 0 int32 1 pstring "Show"
            }
            type 'objd' sized32 {
                type 'rdbt'
                int32 'Ignr' int16 110 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 0 int32 40 int32 0
                int32 'Ignr' int32 0 int32 0 int32 1 pstring "Remove"
            }
        type 'ends'
        type 'objd' sized32 {
            type 'sbar'
            int32 'vScT' int16 16 int16 200 int8 1 int8 1  int8 0 int8 1 int8 1 int8 1  int32 300 int32 10 int32 0
            int32 0 int32 0 int32 0 int32 100 pstring ""
            int8 1
        }
        type 'objd' sized32 {
            type 'stxt'
            int32 'capt' int16 150 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 10 int32 140 int32 0
            int32 0 int32 0 int32 0 int32 0 pstring "Margins"
            int16 0
        }
        # Two radio buttons grouped by an attachment of the view that holds them.
        type 'objd' sized32 {
            type 'view'
            int32 'unit' int16 120 int16 40 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 150 int32 40 int32 0
            int32 120 int32 40 int32 0 int32 0 int32 1 int32 1 int8 0
        }
        type 'begs'
            type 'objd' sized32 { type 'radg' int16 2 int32 'inch' int32 'cent' }
            type 'objd' sized32 {
                type 'rdbt'
                int32 'inch' int16 110 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 0 int32 0 int32 0
                int32 'inch' int32 1 int32 0 int32 1 pstring "Inches"
            }
            type 'objd' sized32 {
                type 'rdbt'
                int32 'cent' int16 110 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 0 int32 20 int32 0
                int32 'cent' int32 1 int32 0 int32 1 pstring "Centimetres"
            }
        type 'ends'
    type 'ends'
    type 'end.'
}

# A radio group naming a button its view does not hold.
resource 'PPob' 1201 {
    int16 2
    type 'objd' sized32 {
        type 'view'
        int32 'unit' int16 120 int16 40 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 0 int32 0 int32 0
        int32 120 int32 40 int32 0 int32 0 int32 1 int32 1 int8 0
    }
    type 'begs'
        type 'objd' sized32 { type 'radg' int16 2 int32 'inch' int32 'gone' }
        type 'objd' sized32 {
            type 'rdbt'
            int32 'inch' int16 110 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 0 int32 0 int32 0
            int32 'inch' int32 1 int32 0 int32 1 pstring "Inches"
        }
    type 'ends'
    type 'end.'
}

# Menus of the pop-up and bevel buttons: id, width, height, procID, filler,
# enable flags, title, then items (text, icon, key, mark, style) and a 0.
resource 'MENU' 1300 {
    int16 1300 int16 0 int16 0 int16 0 int16 0 int32 0xFFFFFFFF pstring "Unit"
    pstring "Points" int8 0 int8 0 int8 0 int8 0
    pstring "Inches" int8 0 int8 0 int8 0 int8 0
    pstring "Centimetres" int8 0 int8 0 int8 0 int8 0
    int8 0
}
resource 'MENU' 1301 {
    int16 1301 int16 0 int16 0 int16 0 int16 0 int32 0xFFFFFFFF pstring "Sheets"
    pstring "Sheet 1" int8 0 int8 0 int8 0 int8 0
    pstring "Sheet 2" int8 0 int8 0 int8 0 int8 0
    pstring "Sheet 3" int8 0 int8 0 int8 0 int8 0
    int8 0
}

# A window header with menu buttons, a progress bar, a caption, a group box
# holding a tab group of fields, a separator, a multi-panel view and a group
# box with a pop-up title (view data, value message, menu, first item).
# Pop-up buttons: control pane data, then menu, title width, first item (int16 each).
# Bevel buttons: control pane data, then menu (int16), current item (int16);
# command bevel buttons then a command. Fields: pane data, value message,
# text, text traits, maximum characters, key filter.
resource 'PPob' 1210 {
    int16 2
    type 'objd' sized32 {
        type 'view'
        int32 'dlog' int16 420 int16 300 int8 1 int8 1  int8 1 int8 1 int8 1 int8 1  int32 0 int32 0 int32 0
        int32 420 int32 300 int32 0 int32 0 int32 1 int32 1 int8 0
    }
    type 'begs'
        type 'objd' sized32 {
            type 'whdr'
            int32 'Head' int16 420 int16 33 int8 1 int8 1  int8 1 int8 1 int8 1 int8 0  int32 0 int32 0 int32 0
            int32 420 int32 33 int32 0 int32 0 int32 1 int32 1 int8 0
        }
        type 'begs'
            type 'objd' sized32 {
                type 'bbut'
                int32 'PNum' int16 100 int16 22 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 5 int32 5 int32 0
                int32 'PNum' int32 0 int32 0 int32 0 pstring "Sheet"
                int16 1301 int16 1
            }
            type 'objd' sized32 {
                type 'bbut'
                int32 'ZmTo' int16 60 int16 22 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 110 int32 5 int32 0
                int32 'ZmTo' int32 0 int32 0 int32 0 pstring "100.00"
                int16 0 int16 0
            }
            type 'objd' sized32 {
                type 'cbbt'
                int32 'ZmLv' int16 60 int16 22 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 175 int32 5 int32 0
                int32 0 int32 0 int32 0 int32 0 pstring "Zoom"
                int16 1300 int16 0
                int32 'ZmLv'
            }
        type 'ends'
        type 'objd' sized32 {
            type 'popb'
            int32 'meas' int16 160 int16 22 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 10 int32 40 int32 0
            int32 'meas' int32 0 int32 0 int32 0 pstring "Unit:"
            int16 1300 int16 50 int16 2
        }
        type 'objd' sized32 {
            type 'pbar'
            int32 'pBar' int16 200 int16 16 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 10 int32 70 int32 0
            int32 0 int32 25 int32 0 int32 100 pstring ""
            int8 0
        }
        type 'objd' sized32 {
            type 'capt'
            int32 'sNam' int16 150 int16 16 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 220 int32 70 int32 0
            pstring "Sheet1" int16 0
        }
        type 'objd' sized32 {
            type 'sepl'
            int32 'sep ' int16 400 int16 2 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 10 int32 95 int32 0
        }
        type 'objd' sized32 {
            type 'tgbx'
            int32 'grp ' int16 200 int16 100 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 10 int32 105 int32 0
            int32 200 int32 100 int32 0 int32 0 int32 1 int32 1 int8 0
            pstring "Margins"
        }
        type 'begs'
            type 'objd' sized32 { type 'tabg' }
            type 'begs'
                type 'objd' sized32 {
                    type 'etxt'
                    int32 'topM' int16 80 int16 22 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 10 int32 20 int32 0
                    int32 'topM' pstring "72" int16 0 int16 5 int8 1
                }
                type 'objd' sized32 {
                    type 'etxt'
                    int32 'lftM' int16 80 int16 22 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 10 int32 50 int32 0
                    int32 'lftM' pstring "" int16 0 int16 0 int8 0
                }
                type 'objd' sized32 {
                    type 'etxt'
                    int32 'off ' int16 80 int16 22 int8 1 int8 0  int8 0 int8 0 int8 0 int8 0  int32 100 int32 20 int32 0
                    int32 'off ' pstring "" int16 0 int16 0 int8 0
                }
            type 'ends'
        type 'ends'
        type 'objd' sized32 {
            type 'mpvw'
            int32 'Mult' int16 180 int16 100 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 230 int32 105 int32 0
            int32 180 int32 100 int32 0 int32 0 int32 1 int32 1 int8 0
            int32 'pick' int16 2 int16 1211 int16 1212 int16 1
        }
        type 'objd' sized32 {
            type 'pgbx'
            int32 'shts' int16 180 int16 60 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 230 int32 210 int32 0
            int32 180 int32 60 int32 0 int32 0 int32 1 int32 1 int8 0
            int32 'shts' int16 1301 int16 1
        }
        type 'objd' sized32 {
            type 'plcd'
            int32 'plac' int16 100 int16 16 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 10 int32 260 int32 0
            int32 100 int32 16 int32 0 int32 0 int32 1 int32 1 int8 0
        }
    type 'ends'
    type 'end.'
}

# The two panels of the multi-panel view.
resource 'PPob' 1211 {
    int16 2
    type 'objd' sized32 {
        type 'view'
        int32 'pan1' int16 180 int16 100 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 0 int32 0 int32 0
        int32 180 int32 100 int32 0 int32 0 int32 1 int32 1 int8 0
    }
    type 'begs'
        type 'objd' sized32 {
            type 'cbox'
            int32 'grid' int16 120 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 10 int32 10 int32 0
            int32 'grid' int32 0 int32 0 int32 1 pstring "Print grid"
        }
    type 'ends'
    type 'end.'
}
resource 'PPob' 1212 {
    int16 2
    type 'objd' sized32 {
        type 'view'
        int32 'pan2' int16 180 int16 100 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 0 int32 0 int32 0
        int32 180 int32 100 int32 0 int32 0 int32 1 int32 1 int8 0
    }
    type 'begs'
        type 'objd' sized32 {
            type 'stxt'
            int32 'two ' int16 150 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 10 int32 10 int32 0
            int32 0 int32 0 int32 0 int32 0 pstring "Second panel" int16 0
        }
    type 'ends'
    type 'end.'
}

# A document window holding controls: a default button, a check box and two
# fields in a tab group (window data as in TestLayouts.r; shown when made).
resource 'PPob' 1220 {
    int16 2
    type 'objd' sized32 {
        type 'wind'
        int32 'WIND' int16 6 int32 0x0DA00000  int16 100 int16 100 int16 300 int16 200
        int16 120 int16 80 int16 400 int16 300  int16 300 int16 200  int32 0  pstring "Options"
    }
    type 'begs'
        type 'objd' sized32 {
            type 'push'
            int32 'OK  ' int16 80 int16 20 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 200 int32 160 int32 0
            int32 900 int32 0 int32 0 int32 0 pstring "OK"
            int8 1
        }
        type 'objd' sized32 {
            type 'cbox'
            int32 'grid' int16 120 int16 18 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 10 int32 80 int32 0
            int32 'grid' int32 0 int32 0 int32 1 pstring "Print grid"
        }
        type 'objd' sized32 { type 'tabg' }
        type 'begs'
            type 'objd' sized32 {
                type 'etxt'
                int32 'topM' int16 80 int16 22 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 10 int32 10 int32 0
                int32 'topM' pstring "72" int16 0 int16 5 int8 1
            }
            type 'objd' sized32 {
                type 'etxt'
                int32 'lftM' int16 80 int16 22 int8 1 int8 1  int8 0 int8 0 int8 0 int8 0  int32 10 int32 40 int32 0
                int32 'lftM' pstring "36" int16 0 int16 5 int8 1
            }
        type 'ends'
    type 'ends'
    type 'end.'
}

# Listener lists for window 1220: the first counts five pane IDs but holds
# three (the button, the check box and an ID no pane has); the second is cut
# short before its count ends.
resource 'RidL' 1220 {
    int16 5 int32 'OK  ' int32 'grid' int32 'none'
}

resource 'RidL' 1221 {
    int8 0
}
