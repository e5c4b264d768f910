#pragma once

#include "U_BlocoSPEDEscrita.h"

// Block 9, the last of every file: 9001, one 9900 line per record type present in the file with
// its count, 9990 (the lines of block 9) and 9999 (the lines of the file). The 9900 lines that
// the earlier blocks left in Lista9900 are first merged: one line per record type, counts
// summed, in order of first appearance, and types counted 0 left out.
class TBlocoSPED9000 : public TBlocoSPEDEscrita {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TBlocoSPED9000(TConexaoServidor* ConexaoServidor,
                                        QObject* parent = nullptr);

    void Processar() override;

  protected:
    void JuntarRegistros9900();
    void GerarRegistro9001();
    void GerarRegistro9900();
    void GerarRegistro9990();
    void GerarRegistro9999();
};
