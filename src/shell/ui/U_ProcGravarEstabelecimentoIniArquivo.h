#pragma once

#include <QString>

#include "U_ClasseBasicaConexao.h"

// Reads and writes the default establishment of the workstation: key COD_FESTABELECIMENTO of
// section PARAMETROPADRAO of the program's INI file, held by the data module's INI object.
// Windows that offer an establishment preselect it.
class TGravarEstabelecimentoIni : public TClasseBasicaConexao {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TGravarEstabelecimentoIni(TConexaoServidor* ConexaoServidor,
                                                   QObject* parent = nullptr);
    ~TGravarEstabelecimentoIni() override;

    // Stores `Estabelecimento` as it stands (the file rewritten from the INI object) when it is
    // not blank or `GravarBranco` is true; otherwise nothing happens.
    static void GravarArquivoIni(const QString& Estabelecimento, bool GravarBranco);
    // The default establishment as the INI file holds it now (read again).
    static QString ObterEstabelecimento();
};
