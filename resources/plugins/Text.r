# The delimited-text importer and exporter bundles: format 4.
resource 'FmTy' 128 {
    int16 4
}
