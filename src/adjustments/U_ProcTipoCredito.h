#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>

#include "U_ClasseNegocio.h"
#include "U_DialetoSQL.h"

class TClientDataSet;
class TConexaoServidor;

// The taxpayer's credit-type history (tab_fhist_tipo_credito): the PIS/COFINS credit type of
// the purchase items of one PIS CST and CFOP. Besides one history row it carries the working
// data of the credit-type mapping of one month: the month's purchase items (goods entry and
// contracted services, and other documents) per CFOP (DataSetCab) and, for one CFOP, per CST
// with the history's type (DataSetDet); applying stores the chosen types as history and writes
// the history's type into the month's items.
class TProcTipoCredito : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(qint64 cod_fcst_contrib MEMBER cod_fcst_contrib)
    Q_PROPERTY(qint64 cod_fcfop MEMBER cod_fcfop)
    Q_PROPERTY(qint64 cod_ftipo_credito MEMBER cod_ftipo_credito)
    Q_PROPERTY(QDateTime dta_ult_aplicacao MEMBER dta_ult_aplicacao)
    Q_PROPERTY(TClientDataSet* DataSetCab READ DataSetCab)
    Q_PROPERTY(TClientDataSet* DataSetDet READ DataSetDet)
    Q_PROPERTY(QString CodContribuinte MEMBER CodContribuinte)
    Q_PROPERTY(QString CodEstabelecimento MEMBER CodEstabelecimento)
    Q_PROPERTY(QDate dtaini MEMBER dtaini)
    Q_PROPERTY(QDate dtafin MEMBER dtafin)
    Q_PROPERTY(qint64 flgCM MEMBER flgCM)
    Q_PROPERTY(qint64 CFOPContrib MEMBER CFOPContrib)

  public:
    Q_INVOKABLE explicit TProcTipoCredito(TConexaoServidor* ConexaoServidor,
                                          QObject* parent = nullptr);
    ~TProcTipoCredito() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fhist_tipo_credito"); }
    // The history rows of the logged tenant only.
    QString SQLListaCadastro() override;

    virtual void FormatarDataSetCab();
    virtual void FormatarDataSetDet();
    // Open the maps of the object's taxpayer, month and criterion (and CFOPContrib for the
    // detail). A failure is logged and raised: an unreadable map is never an empty one.
    virtual void MontarDataSetCab();
    virtual void MontarDataSetDet();

    // False only when the type exists and its validity ended before Data.
    bool VerificaTipoCredValido(const QString& TipoCred, const QDate& Data);
    // Stores the chosen types (COD_FTIPO_CREDITO_INPUT, else the type shown) of a detail-shaped
    // dataset as history; each write commits by itself. An unchanged type writes nothing.
    void AtualizaBaseTipoCredito(TClientDataSet* DataSet);
    // Writes the history's type into the month's items of every establishment of the taxpayer
    // in one transaction. On failure the transaction is rolled back and the error raised; the
    // history rows committed before stay.
    void AtualizaItensDocumentosFiscaisNovo();

    TClientDataSet* DataSetCab() const { return FDataSetCab; }
    TClientDataSet* DataSetDet() const { return FDataSetDet; }

    // The month's purchase items of the taxpayer, one row per item (origin "DFE" fiscal
    // documents, "DXE" other documents).
    static QString SQLTipoCreditoAnalitico(const QString& CodContribuinte, const QDate& DataInicial,
                                           const QDate& DataFinal, TTipoBD TipoBD);
    static QString SQLTipoCreditoMapCab(const QString& CodContribuinte, const QDate& DataInicial,
                                        const QDate& DataFinal, qint64 FlgCM, TTipoBD TipoBD);
    static QString SQLTipoCreditoMapDet(const QString& CodContribuinte, const QDate& DataInicial,
                                        const QDate& DataFinal, qint64 cfop_contrib, qint64 FlgCM,
                                        TTipoBD TipoBD);
    // The two item updates: the history's type into the month's items of the taxpayer whose
    // CST and CFOP have a history row (items already carrying it are left alone).
    static QString SQLAtualizaItensDoctoFiscal(const QString& CodContribuinte,
                                               const QDate& DataInicial, const QDate& DataFinal,
                                               TTipoBD TipoBD);
    static QString SQLAtualizaItensDoctoEx(const QString& CodContribuinte, const QDate& DataInicial,
                                           const QDate& DataFinal, TTipoBD TipoBD);

    QString cod_fcontribuinte;
    qint64 cod_fcst_contrib = 0;
    qint64 cod_fcfop = 0;
    qint64 cod_ftipo_credito = 0;
    QDateTime dta_ult_aplicacao;
    QString CodContribuinte;
    QString CodEstabelecimento;
    QDate dtaini;
    QDate dtafin;
    qint64 flgCM = 0;
    qint64 CFOPContrib = 0;

  private:
    void AbrirMapa(const QString& Sql, TClientDataSet* DataSet, const char* Metodo);

    TClientDataSet* FDataSetCab = nullptr;
    TClientDataSet* FDataSetDet = nullptr;
};
