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
