#pragma once

#include <QDate>
#include <QString>
#include <memory>

#include "U_ImportaExportaBase.h"

class TExpIntegracaoContabil;

// The driver of the accounting-entry file: ContasEmBranco runs the entry query and its check
// before the file is touched; ExportarArquivo (inherited) then writes the kept entries under a
// temporary name beside the target, which replaces the target only when complete. Lines end
// with a carriage return and a line feed.
class TExportaIntegracaoContabil : public TImportaExportaBase {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TExportaIntegracaoContabil(TConexaoServidor* ConexaoServidor,
                                                    QObject* parent = nullptr);
    ~TExportaIntegracaoContabil() override;

    QString Contribuinte;
    QString Estabelecimento;
    qint64 Exercicio = 0;
    QDate Data_Inicial;
    QDate Data_Final;
    QString Separador;
    bool ExportarPDV = true;
    bool GerarAnalitico = false;
    // The window's percentage (the step text is the inherited PontoProcessamento).
    int* PercentualProcessamento = nullptr;

    qint64 NumLinhasProcessadas() const;
    TExpIntegracaoContabil* ExpIntegracaoContabil() const { return FExpIntegracaoContabil.get(); }

    // The taxpayer's establishments within the logged tenant as CHAVE_COMBO (code) and
    // DESC_COMBO ("Estabelecimento(CNPJ): <code> - (IE): <state registration> - <name>").
    static QString SQLEstabelecimentos(const QString& Contribuinte);
    // "IntegracaoContabil_<year>_<taxpayer>.txt".
    static QString NomeArquivoPadrao(const QString& Exercicio, const QString& Contribuinte);

    // Hands the parameters to the builder, runs the entry query and answers whether a candidate
    // entry lacks an account or description. Raises when an entry's value does not fit the file.
    bool ContasEmBranco();

  protected:
    // Writes the entries kept by ContasEmBranco; the query is not run again.
    void GerarConteudo() override;
    // The file goes into the folder chosen: a folder given without its final separator gets one.
    void PrepararExportacao() override;

  private:
    void PassarParametros();

    std::unique_ptr<TExpIntegracaoContabil> FExpIntegracaoContabil;
};
