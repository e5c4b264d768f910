#pragma once

#include "U_ImportaExportaBase.h"

// Writes the chart of accounts of one year of the taxpayer owning an establishment to a
// "CC01" file. The file is QDir(CaminhoArquivo).filePath(NomeArquivo), written under a
// temporary name that replaces it only when complete.
class TExportaContaContabil : public TImportaExportaBase {
    Q_OBJECT
    Q_PROPERTY(QString codEstabelecimento MEMBER codEstabelecimento)
    Q_PROPERTY(qint64 exercicio MEMBER exercicio)
    Q_PROPERTY(QString separador MEMBER separador)
    Q_PROPERTY(qint64 numlinhasprocessadas MEMBER numlinhasprocessadas)
  public:
    Q_INVOKABLE explicit TExportaContaContabil(TConexaoServidor* ConexaoServidor,
                                               QObject* parent = nullptr);

    // The taxpayer's establishments as CHAVE_COMBO (code) and DESC_COMBO ("Estabelecimento(CNPJ):
    // <code> - (IE): <state registration> - <name>").
    static QString SQLComboEstabelecimento(const QString& Contribuinte);
    // The file name of a year's chart of the taxpayer.
    static QString NomeArquivoPadrao(const QString& Exercicio, const QString& Contribuinte);

    // The file written by the last run (or to be written).
    QString CaminhoCompleto() const;

    QString codEstabelecimento;
    qint64 exercicio = 0;
    QString separador = QStringLiteral(";");
    qint64 numlinhasprocessadas = 0;

  protected:
    void PrepararExportacao() override;
    void GerarConteudo() override;
};
