#pragma once

#include <QDate>
#include <QString>

#include "U_BlocoSintegra.h"
#include "U_ImportaExportaBase.h"

// The SINTEGRA file of one establishment for one period: the record writer fills it through
// the inherited ExportarArquivo, so the file is written under a temporary name and replaces
// the target only when complete (a failed run leaves no file and an older one intact). Lines
// end in CR LF and are ISO-8859-1 (Win1252::CodificarLatin1). A folder given without its final
// separator is completed.
class TExportaSintegra : public TImportaExportaBase {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TExportaSintegra(TConexaoServidor* ConexaoServidor,
                                          QObject* parent = nullptr);
    ~TExportaSintegra() override;

    QDate DataInicial;
    QDate DataFinal;
    QString CodContribuinte;
    QString CodEstabelecimento;
    TTipoProcessamentoSintegra TipoEstrutura = tpsAteConvVersaoAtual;
    TTipoNaturezaOperacao TipoNaturezaOperacao = tnoTodasOperacoes;
    TTipoFinalidade TipoFinalidade = tfNormal;
    bool FlgGerarMovtoECF = true;
    bool FlgGerarInventario = true;

    // The establishments of the taxpayer for a combo: CHAVE_COMBO the establishment (its
    // CNPJ), DESC_COMBO its CNPJ, name and state registration.
    static QString SQLComboEstabelecimento(const QString& CodContribuinte);

    // The whole path of the file: the folder joined with the name.
    QString CaminhoCompleto() const;
    // Lines written by the last run.
    qint64 LinhasGravadas() const { return FLinhasGravadas; }

  protected:
    void PrepararExportacao() override;
    void GerarConteudo() override;
    QByteArray CodificarLinha(const QString& Texto) override;

  private:
    qint64 FLinhasGravadas = 0;
};
