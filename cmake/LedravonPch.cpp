// The one source of the targets that build the shared precompiled headers.
#ifdef LEDRAVON_PCH_PROGRAMA
int main() {
    return 0;
}
#endif
