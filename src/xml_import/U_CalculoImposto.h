#pragma once

#include <QString>

#include "U_ClasseBasicaConexao.h"
#include "U_TiposBasicos.h"

// ICMS of one document item: own ICMS, ICMS-ST, the exempt and "other" parts of the item value,
// and the DIFAL (internal minus interstate rate on goods bought from another state for use,
// consumption or fixed assets). Each call fills the output record or the DIFAL properties,
// which the caller copies into the item's columns; the calculator keeps no database state.
//
// Amounts are worked out in extended precision and then taken to the nearest ten-thousandth,
// ties to even. The rate lookups match the participant and the establishment of one taxpayer of
// one tenant (CodFContribuinte and CnpjLicenca, the logged ones unless the caller sets others).
class TCalculoImposto : public TClasseBasicaConexao {
    Q_OBJECT
    Q_PROPERTY(QString CFOP READ CFOP WRITE SetCFOP)
    Q_PROPERTY(bool ContribuinteSN READ ContribuinteSN WRITE SetContribuinteSN)
    Q_PROPERTY(bool ParticipanteSN READ ParticipanteSN WRITE SetParticipanteSN)
    Q_PROPERTY(QString CstEnt READ CstEnt WRITE SetCstEnt)
    Q_PROPERTY(QString CstProduto READ CstProduto WRITE SetCstProduto)
    Q_PROPERTY(double BaseDiferencial READ BaseDiferencial WRITE SetBaseDiferencial)
    Q_PROPERTY(double AlqInterestadual READ AlqInterestadual WRITE SetAlqInterestadual)
    Q_PROPERTY(double AlqInterna READ AlqInterna WRITE SetAlqInterna)
    Q_PROPERTY(double ICMSInterestadual READ ICMSInterestadual WRITE SetICMSInterestadual)
    Q_PROPERTY(double ICMSInterno READ ICMSInterno WRITE SetICMSInterno)
    Q_PROPERTY(double Diferencial READ Diferencial WRITE SetDiferencial)
    Q_PROPERTY(double TotalBaseDif READ TotalBaseDif WRITE SetTotalBaseDif)
    Q_PROPERTY(double AliqDif READ AliqDif WRITE SetAliqDif)
    Q_PROPERTY(double TotalImpostoDif READ TotalImpostoDif WRITE SetTotalImpostoDif)
    Q_PROPERTY(QString AjusteDiferencial READ AjusteDiferencial WRITE SetAjusteDiferencial)
    Q_PROPERTY(qint64 CodEdoctoFiscal READ CodEdoctoFiscal WRITE SetCodEdoctoFiscal)
    Q_PROPERTY(QString CodFProduto READ CodFProduto WRITE SetCodFProduto)
    Q_PROPERTY(QString CodFParticipante READ CodFParticipante WRITE SetCodFParticipante)
    Q_PROPERTY(QString FlgDoctoFiscal READ FlgDoctoFiscal WRITE SetFlgDoctoFiscal)
    Q_PROPERTY(QString CodFsistema READ CodFsistema WRITE SetCodFsistema)
    Q_PROPERTY(qint64 ChvEscrita READ ChvEscrita WRITE SetChvEscrita)
    Q_PROPERTY(QString CodFContribuinte READ CodFContribuinte WRITE SetCodFContribuinte)
    Q_PROPERTY(QString CnpjLicenca READ CnpjLicenca WRITE SetCnpjLicenca)

  public:
    // The ICMS of one item. Amounts in Currency, rates in percent.
    struct TRecICMS {
        Currency BaseCalcICMS;
        Currency BaseCalcICMSST;
        Currency ValorICMS;
        Currency ValorICMSST;
        Currency ValorISENTAS;
        Currency ValorOUTRAS;
        double AlqICMS = 0;
        double AlqICMSST = 0;
    };

    // Reads the logged taxpayer's regime (ContribuinteSN) and DIFAL adjustment code
    // (AjusteDiferencial); takes the logged taxpayer and tenant for the rate lookups.
    Q_INVOKABLE explicit TCalculoImposto(TConexaoServidor* ConexaoServidor,
                                         QObject* parent = nullptr);
    ~TCalculoImposto() override;

    // The record, as input and as output (one and the same record).
    const TRecICMS& inRecICMS() const { return FRecICMS; }
    void SetinRecICMS(const TRecICMS& Rec) { FRecICMS = Rec; }
    const TRecICMS& outRecICMS() const { return FRecICMS; }

    // ICMS of the item from its code (a three-digit CSOSN, or the origin digit and the two-digit
    // CST), its value `item`, its IPI and the rates. `BaseCalc` is read by CST 20 only;
    // `BaseCalcST` and `AlqRedST` are not read. A code that is not a whole number raises
    // EVorstalError and keeps the record; a CST without a rule leaves the record zero.
    void CalculaICMS(const QString& Sistema, const QString& CST, double BaseCalc, double BaseCalcST,
                     double Alq, double AlqST, double AlqMVA, double AlqRed, double AlqRedST,
                     double IPI, double item);
    // The record from given bases, rates and values, completed and made consistent: a zero base
    // takes the item value (ST: item + IPI), a zero rate the NF-e's rate, and each value or rate
    // follows from the other two. `IVA` and `CST` are not read.
    void CalculaBase(double bcIcms, double vlrItem, double bcST, double vlrIPI, double alqICMS,
                     double alqICMSNFE, double alqST, double alqSTNFE, double vlrICMS, double vlrST,
                     double IVA, const QString& CST);
    // DIFAL of one item from CFOP, CstEnt, CstProduto, ParticipanteSN, BaseDiferencial and
    // AlqInterna: fills AlqInterestadual, ICMSInterestadual, AlqInterna, ICMSInterno and
    // Diferencial. An item that does not qualify only gets Diferencial 0.
    void CalculaDiferencial(const QString& Estabelecimento, const QString& Participante,
                            double AlqICMS_NFe, double ICMS_NFe);
    // Interstate rate (kind 1) from the participant's state to the establishment's; 0 when none.
    double RetornaAlqInterestadual(const QString& Participante, const QString& Estabelecimento);
    // Rate on imported goods (kind 2) between the same states; 0 when none.
    double RetornaAlqImportacao(const QString& Participante, const QString& Estabelecimento);
    // DIFAL totals of one product of one staged document (`Docto`, its number): TotalBaseDif,
    // AliqDif and TotalImpostoDif of the first group of rates; zero when none. A `Docto` that is
    // not a whole number raises EVorstalError.
    void ValoresDiferencial(const QString& Docto, const QString& produto,
                            const QString& contribuinte, const QString& estabelecimento);
    // The statement (not run) listing the DIFAL per staged document and product of the
    // participant beside the staged ICMS adjustment rows; a blank `produto` lists every product.
    QString ValoresDiferencial2(const QString& produto, const QString& contribuinte,
                                const QString& estabelecimento, const QString& participante);

    QString CFOP() const { return FCFOP; }
    void SetCFOP(const QString& v) { FCFOP = v; }
    bool ContribuinteSN() const { return FContribuinteSN; }
    void SetContribuinteSN(bool v) { FContribuinteSN = v; }
    bool ParticipanteSN() const { return FParticipanteSN; }
    void SetParticipanteSN(bool v) { FParticipanteSN = v; }
    QString CstEnt() const { return FCstEnt; }
    void SetCstEnt(const QString& v) { FCstEnt = v; }
    QString CstProduto() const { return FCstProduto; }
    void SetCstProduto(const QString& v) { FCstProduto = v; }
    double BaseDiferencial() const { return FBaseDiferencial; }
    void SetBaseDiferencial(double v) { FBaseDiferencial = v; }
    double AlqInterestadual() const { return FAlqInterestadual; }
    void SetAlqInterestadual(double v) { FAlqInterestadual = v; }
    double AlqInterna() const { return FAlqInterna; }
    void SetAlqInterna(double v) { FAlqInterna = v; }
    double ICMSInterestadual() const { return FICMSInterestadual; }
    void SetICMSInterestadual(double v) { FICMSInterestadual = v; }
    double ICMSInterno() const { return FICMSInterno; }
    void SetICMSInterno(double v) { FICMSInterno = v; }
    double Diferencial() const { return FDiferencial; }
    void SetDiferencial(double v) { FDiferencial = v; }
    double TotalBaseDif() const { return FTotalBaseDif; }
    void SetTotalBaseDif(double v) { FTotalBaseDif = v; }
    double AliqDif() const { return FAliqDif; }
    void SetAliqDif(double v) { FAliqDif = v; }
    double TotalImpostoDif() const { return FTotalImpostoDif; }
    void SetTotalImpostoDif(double v) { FTotalImpostoDif = v; }
    QString AjusteDiferencial() const { return FAjusteDiferencial; }
    void SetAjusteDiferencial(const QString& v) { FAjusteDiferencial = v; }
    // Carried for the caller; no operation reads them.
    qint64 CodEdoctoFiscal() const { return FCodEdoctoFiscal; }
    void SetCodEdoctoFiscal(qint64 v) { FCodEdoctoFiscal = v; }
    QString CodFProduto() const { return FCodFProduto; }
    void SetCodFProduto(const QString& v) { FCodFProduto = v; }
    QString CodFParticipante() const { return FCodFParticipante; }
    void SetCodFParticipante(const QString& v) { FCodFParticipante = v; }
    QString FlgDoctoFiscal() const { return FFlgDoctoFiscal; }
    void SetFlgDoctoFiscal(const QString& v) { FFlgDoctoFiscal = v; }
    QString CodFsistema() const { return FCodFsistema; }
    void SetCodFsistema(const QString& v) { FCodFsistema = v; }
    qint64 ChvEscrita() const { return FChvEscrita; }
    void SetChvEscrita(qint64 v) { FChvEscrita = v; }
    // The taxpayer and tenant whose establishment and participant the rate lookups match.
    QString CodFContribuinte() const { return FCodFContribuinte; }
    void SetCodFContribuinte(const QString& v) { FCodFContribuinte = v; }
    QString CnpjLicenca() const { return FCnpjLicenca; }
    void SetCnpjLicenca(const QString& v) { FCnpjLicenca = v; }

  private:
    // VLR_ALQ of the rate of that kind between the participant's and the establishment's
    // states.
    double RetornaAlqTipo(const QString& Participante, const QString& Estabelecimento, int Tipo);
    // " and <alias>.cnpj_licenca = '<tenant>'", empty without a tenant.
    QString CondicaoLicenca(const QString& Alias) const;

    TRecICMS FRecICMS;
    QString FCFOP;
    bool FContribuinteSN = false;
    bool FParticipanteSN = false;
    QString FCstEnt;
    QString FCstProduto;
    double FBaseDiferencial = 0;
    double FAlqInterestadual = 0;
    double FAlqInterna = 0;
    double FICMSInterestadual = 0;
    double FICMSInterno = 0;
    double FDiferencial = 0;
    double FTotalBaseDif = 0;
    double FAliqDif = 0;
    double FTotalImpostoDif = 0;
    QString FAjusteDiferencial;
    qint64 FCodEdoctoFiscal = 0;
    QString FCodFProduto;
    QString FCodFParticipante;
    QString FFlgDoctoFiscal;
    QString FCodFsistema;
    qint64 FChvEscrita = 0;
    QString FCodFContribuinte;
    QString FCnpjLicenca;
};
