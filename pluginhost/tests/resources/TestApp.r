# The test application's resources: plug-in folder names and format names.
resource 'STR#' 1500 {
    strings { "" "" "Exporters" "Importers" }
}
resource 'STR#' 1502 {
    strings { "Format two" "Format three" "" "" "" "" "Format seven" }
}
