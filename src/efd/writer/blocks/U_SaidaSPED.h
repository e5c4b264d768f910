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
    // What the period holds and the file leaves out, named for the person who asked for it
    // ("ajuste de DIFAL/FCP RS200001 de 7,00 (registro E300 não gerado)").
    virtual void AnotarForaDoArquivo(const QString& /*Dado*/) {}
    // What keeps the file from being sound as the guide asks, and is for the person who asked
    // for it to complete before it is sent ("ICMS de 03/2024 a recolher, 306,00, sem obrigação
    // a recolher cadastrada (registro E116)").
    virtual void AnotarPendencia(const QString& /*Dado*/) {}
};
