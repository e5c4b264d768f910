#pragma once

class QString;

// Where the block writers put the lines of an EFD file: each line without its line end, in file
// order. The file driver is one; a failure raises and ends the file.
class TSaidaSPED {
  public:
    virtual ~TSaidaSPED() = default;
    virtual void GravarLinhaSPED(const QString& Linha) = 0;
    // Required data the file lacks and writes empty, named for the person who asked for it
    // ("UF do estabelecimento 123 (registro 0000)").
    virtual void AnotarDadoAusente(const QString& /*Dado*/) {}
};
