#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <functional>

#include "U_ClasseNegocio.h"
#include "U_DialetoSQL.h"

class TClientDataSet;
class TConexaoServidor;

// The bookkeeping keys (chv_escrita) of a period's regular goods-exit documents, lowest and
// highest: their items are found through the key, since an item carries no date of its own.
// Inicio > Fim when the period has no such document.
struct TFaixaChvEscrita {
    qint64 Inicio = 0;
    qint64 Fim = 0;
};

// The taxpayer's default revenue-nature code per PIS/COFINS CST, NCM and EX (tab_fnat_rec),
// and the maps of a period's goods exits and ECF sales that carry a CST needing a nature: per
// CST (DataSetCab) and, for one CST, per NCM/EX (DataSetDet). The apuration refuses to compute
// while the header map under criterion 1 (items without a nature) has rows; the mapping window
// stores the typed codes as defaults and writes them into the month's items.
class TNaturezaReceita : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(qint64 cod_fcst_contrib MEMBER cod_fcst_contrib)
    Q_PROPERTY(QString cod_fncm MEMBER cod_fncm)
    Q_PROPERTY(qint64 cod_ftipi MEMBER cod_ftipi)
    Q_PROPERTY(QString cod_fnat_rec MEMBER cod_fnat_rec)
    Q_PROPERTY(QDateTime dta_ult_aplicacao MEMBER dta_ult_aplicacao)
    Q_PROPERTY(TClientDataSet* DataSetCab READ DataSetCab)
    Q_PROPERTY(TClientDataSet* DataSetDet READ DataSetDet)
    Q_PROPERTY(QString codcontribuinte MEMBER codcontribuinte)
    Q_PROPERTY(QDate dtaini MEMBER dtaini)
    Q_PROPERTY(QDate dtafin MEMBER dtafin)
    Q_PROPERTY(qint64 flgCM MEMBER flgCM)
    Q_PROPERTY(qint64 CSTContrib MEMBER CSTContrib)

  public:
    Q_INVOKABLE explicit TNaturezaReceita(TConexaoServidor* ConexaoServidor,
                                          QObject* parent = nullptr);
    ~TNaturezaReceita() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fnat_rec"); }
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    // Not available: raises.
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;

    virtual void FormatarDataSetCab();
    virtual void FormatarDataSetDet();
    // Open the maps of the object's taxpayer, period and criterion (and CSTContrib for the
    // detail). A failure is logged and raised: an unreadable map is never an empty one.
    virtual void MontarDataSetCab();
    virtual void MontarDataSetDet();

    // Stores the typed codes (COD_FNAT_REC_INPUT) of a detail-shaped dataset as defaults; each
    // write commits by itself. An empty or unchanged code writes nothing.
    void AtualizaBaseNaturezaReceita(TClientDataSet* DataSet);
    // Write the defaults of CSTContrib into the period's document items and ECF items,
    // committing after each update.
    void AtualizaItensDocumentosFiscais();
    void AtualizaMovtoECF();
    // False only when the CST lists the nature with an end date before Data.
    bool VerificaNatRecValido(const QString& CST, const QString& NatRec, const QDate& Data);

    TClientDataSet* DataSetCab() const { return FDataSetCab; }
    TClientDataSet* DataSetDet() const { return FDataSetDet; }

    // Faixa, when given, also bounds the items by their bookkeeping key (same rows, found
    // through the key's index instead of among every month's items).
    static QString SQLNatRecAnalitico(const QString& CodContribuinte, const QDate& DataInicial,
                                      const QDate& DataFinal, qint64 FlgCMNatRec, TTipoBD TipoBD,
                                      const TFaixaChvEscrita* Faixa = nullptr);
    static QString SQLNatRecMapCab(const QString& CodContribuinte, const QDate& DataInicial,
                                   const QDate& DataFinal, qint64 FlgCMNatRec, TTipoBD TipoBD,
                                   const TFaixaChvEscrita* Faixa = nullptr);
    static QString SQLNatRecMapDet(const QString& CodContribuinte, const QDate& DataInicial,
                                   const QDate& DataFinal, qint64 cst_contrib, qint64 FlgCMNatRec,
                                   TTipoBD TipoBD, const TFaixaChvEscrita* Faixa = nullptr);
    // Lowest and highest bookkeeping key of the period's regular goods-exit documents.
    static QString SQLFaixaChvEscrita(const QString& CodContribuinte, const QDate& DataInicial,
                                      const QDate& DataFinal, TTipoBD TipoBD);
    static QString SQLSelectUpdDFI(const QString& CodContribuinte, const QDate& DataInicial,
                                   const QDate& DataFinal, qint64 cst_contrib, qint64 FlgCMNatRec,
                                   TTipoBD TipoBD);
    static QString SQLSelectUpdECF(const QString& CodContribuinte, const QDate& DataInicial,
                                   const QDate& DataFinal, qint64 cst_contrib, qint64 FlgCMNatRec,
                                   TTipoBD TipoBD);
    static QString SQLUpdateDFI(const QString& CodContribuinte, const QString& CodNatRec,
                                const QString& codNCM, qint64 codEx, qint64 chv_Escrita,
                                qint64 cst_contrib, qint64 FlgCMNatRec, TTipoBD TipoBD);
    static QString SQLUpdateECF(const QString& CodContribuinte, const QString& CodNCM,
                                const QString& CodNatRec, const QDate& DataInicial,
                                const QDate& DataFinal, qint64 CodEx, qint64 cst_contrib,
                                qint64 FlgCMNatRec, TTipoBD TipoBD);

    QString cod_fcontribuinte;
    qint64 cod_fcst_contrib = 0;
    QString cod_fncm;
    qint64 cod_ftipi = 0;
    QString cod_fnat_rec;
    QDateTime dta_ult_aplicacao;
    QString codcontribuinte;
    QDate dtaini;
    QDate dtafin;
    qint64 flgCM = 0;
    qint64 CSTContrib = 0;

  private:
    // Opens the map built from the period's key range; a failure is logged and raised.
    void AbrirMapa(const std::function<QString(const TFaixaChvEscrita&)>& Sql,
                   TClientDataSet* DataSet, const char* Metodo);
    TFaixaChvEscrita LerFaixaChvEscrita();

    TClientDataSet* FDataSetCab = nullptr;
    TClientDataSet* FDataSetDet = nullptr;
};
