// Linked into the tests of sanitized builds. A driver that is never unloaded can still be named in a
// leak report, and so be matched by leak_suppressions.txt.
extern "C" int dlclose(void* /*library*/) { return 0; }
