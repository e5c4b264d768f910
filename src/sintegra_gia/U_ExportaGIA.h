#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

#include "U_ControleEscrita.h"
#include "U_ImportaExportaBase.h"

// The GIA file of one establishment and month: the record writer fills it through the
// inherited ExportarArquivo, so the file is written under a temporary name and replaces the
// target only when complete. A run that produces no GIA (no header, no CFOP) keeps no file
// either: Gerou is false and MsgErro says why. Lines end in CR LF and are ISO-8859-1
// (Win1252::CodificarLatin1). Also answers the period check of the window (CarregaEscrita).
class TExportaGIA : public TImportaExportaBase {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TExportaGIA(TConexaoServidor* ConexaoServidor, QObject* parent = nullptr);
    ~TExportaGIA() override;

    QString CodContribuinte;
    QString CodEstabelecimento;
    QDate DataInicial;
    QDate DataFinal;
    QString RegTrib = QStringLiteral("01");
    QString Ref;
    QString RefInicial = QStringLiteral("000000");
    QString TipoGIA = QStringLiteral("01");
    int Transmitida = 0;
    QString Versao = QStringLiteral("0210");
    bool Gerou = false;
    QString MsgErro;
    // The adjustment entries the file leaves out (their code has no row or no GIA subitem), one
    // text each, for the closing message.
    QStringList AjustesFora;

    // Results of the last period check; true until one ran.
    bool flgEscreveFiscal = true;
    bool flgEscreveContrib = true;
    bool flgEscritaAtiva = true;
    TRetornoPeriodoAberto PeriodoEscrita;

    // Writes the file; a run without GIA leaves no file (an older one stays as it was).
    void ExportarArquivo();
    // The whole path of the file: the folder joined with the name.
    QString CaminhoCompleto() const;

    virtual void CarregaEscrita(const QString& CodContribuinte, const QString& CodEstabelecimento,
                                const QDate& dtaMovto);
    virtual bool ValidaEscritaContribuicoes(const QString& CodContribuinte, const QDate& dtaMovto);
    virtual bool ValidaEscritaFiscal(const QString& CodContribuinte,
                                     const QString& CodEstabelecimento, const QDate& dtaMovto);
    virtual bool ValidaEscritaGeral(const QString& CodContribuinte,
                                    const QString& CodEstabelecimento, const QDate& dtaMovto);

  protected:
    void PrepararExportacao() override;
    void ProcessarLinha(const QString& Linha, qint64 NumLinha) override;
    void GerarConteudo() override;
    QByteArray CodificarLinha(const QString& Texto) override;

  private:
    TControleEscrita& Controle();
    TNegocioPtr<TControleEscrita> FControleEscrita;
};
