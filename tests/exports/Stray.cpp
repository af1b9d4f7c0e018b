// A library with one export its documented list leaves out: the exports check must
// reject it.
__attribute__((visibility("default"))) int VeskDocumented() { return 1; }
__attribute__((visibility("default"))) int VeskUndocumented() { return 2; }
