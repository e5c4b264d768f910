// The one source of the targets that build the shared precompiled headers. It
// defines no macro of its own: a header is reused only by compilations that
// define the same macros it was built with.
int main() {
    return 0;
}
