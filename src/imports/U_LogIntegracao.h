#pragma once

#include <QDate>
#include <QString>

#include "U_ProcessamentoBase.h"

class TClasseNegocio;
class TClientDataSet;
class EVorstalException;

// What a record code's rows need besides the common walk.
struct TOpcoesReprocessoLog {
    // Establishments: the tenant key written on every row when DefinirChaveLicenca is set.
    QString ChaveLicenca;
    bool DefinirChaveLicenca = false;
    // Participants: the message follows the kind of exception.
    bool MensagemPorTipoExcecao = false;
    // Products and GTIN: whether the GTIN check digit is checked.
    bool DefinirValidarGTIN = false;
    bool ValidarDigitoGTIN = false;
    // Items of fiscal documents: service items get their product-to-service row first.
    bool GravarProdutoServico = false;
    // Fiscal documents and their items: the goods items of the taxpayers, months and sources of
    // the rows take their exempt and other ICMS parts afterwards, as an import stores them.
    bool AcertarOutrasIcms = false;
};

// Stores again the rows an import left in the integration-log mirrors. Each selected group of
// the work list (FLG_SEL 'T') is read back from its mirror and handed, row by row, to the
// business class registered for its record code (RegistroClassesLog): a row that is stored now
// leaves the mirror, a row that fails again stays with its new message and line 0.
//
// The second mode processes pre-logged groups (tab_flog_instrucao, tab_flog_dados): each group's
// stored query is run and its rows are inserted in import mode; rows that fail go into the
// mirror, and the group's pre-log rows are deleted.
//
// The four progress places are the caller's; a place not set is skipped.
class TLogIntegracao : public TProcessamentoBase {
    Q_OBJECT
  public:
    using TOpcoesReprocesso = TOpcoesReprocessoLog;

    Q_INVOKABLE explicit TLogIntegracao(TConexaoServidor* ConexaoServidor,
                                        QObject* parent = nullptr);
    ~TLogIntegracao() override;

    // The work list: the reprocessor's own empty dataset until another is given (not owned);
    // nullptr gives back the own one.
    TClientDataSet* Dataset() const { return FDataset; }
    void SetDataset(TClientDataSet* Valor);

    void SetStatus(QString* Valor) { FStatus = Valor; }
    void SetPontoProc(QString* Valor) { FPontoProc = Valor; }
    void SetParcialProc(int* Valor) { FParcialProc = Valor; }
    void SetTotalProc(int* Valor) { FTotalProc = Valor; }

    // Runs over the selected rows of the work list. bReprocesso: mirror rows of the log date
    // DataComp; otherwise the pre-logged groups of the period end DataComp.
    void reprocessarlog(const QString& Contribuinte, const QString& chaveLicenca,
                        const QDate& DataComp, bool bReprocesso, bool ValidarDigitoGTIN);

    // Stores the rows that InstrucaoSQL returns through the class of the record code. A code
    // without a registered class stores nothing.
    void Reprocessar(int Registro, const QString& InstrucaoSQL, bool bReprocesso,
                     const TOpcoesReprocesso& Opcoes = {});

    void reprocessarlogZQ0101(const QString& InstrucaoSQL, bool bReprocesso);
    void reprocessarlogZQ0201(const QString& InstrucaoSQL, bool bReprocesso,
                              const QString& chaveLicenca);
    void reprocessarlogZQ0301(const QString& InstrucaoSQL, bool bReprocesso);
    void reprocessarlogZQ0401(const QString& InstrucaoSQL, bool bReprocesso,
                              bool ValidarDigitoGTIN);
    void reprocessarlogZQ0402(const QString& InstrucaoSQL, bool bReprocesso,
                              bool ValidarDigitoGTIN);
    void reprocessarlogZQ0599(const QString& InstrucaoSQL, bool bReprocesso);
    void reprocessarlogZQ0699(const QString& InstrucaoSQL, bool bReprocesso);
    void reprocessarlogZQ0701(const QString& InstrucaoSQL, bool bReprocesso);
    void reprocessarlogZQ0801(const QString& InstrucaoSQL, bool bReprocesso);
    void reprocessarlogZQ0901(const QString& InstrucaoSQL, bool bReprocesso);
    void reprocessarlogZQ1099(const QString& InstrucaoSQL, bool bReprocesso);
    void reprocessarlogZQ1199(const QString& InstrucaoSQL, bool bReprocesso);
    void reprocessarlogZQ5099(const QString& InstrucaoSQL, bool bReprocesso);
    void reprocessarlogContaContabil(const QString& InstrucaoSQL, bool bReprocesso);

    // Captions and display formats of a log group's rows, from the record code's class; other
    // codes leave the fields as they are.
    void FormatarDatasets(TClientDataSet* Dataset, int REG);

    // The step text of a record code ("(Unidades)", ...); empty for a code that is passed over.
    static QString TextoEtapa(int Registro);

  private:
    void InformarProgresso(int Parcial, int Total);
    void InformarStatus(const QString& Status, const QString& Ponto);
    // Runs the member of the work list's current row with the query.
    void Despachar(int Registro, const QString& InstrucaoSQL, bool bReprocesso,
                   const QString& chaveLicenca, bool ValidarDigitoGTIN);
    // The rejection text of a failed store and whether the "Já existe" rule applies to it.
    static QString MensagemFalha(const EVorstalException& e, const TOpcoesReprocesso& Opcoes,
                                 bool& RegraJaExiste);
    void GravarProdutoServico(TClasseNegocio* Item);

    TClientDataSet* FDatasetProprio;
    TClientDataSet* FDataset;
    QString* FStatus = nullptr;
    QString* FPontoProc = nullptr;
    int* FParcialProc = nullptr;
    int* FTotalProc = nullptr;
};
