#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "U_ClasseBasicaConexao.h"

class TClientDataSet;

// The builder of the accounting-entry file: the entry query turns the month's movement of one
// establishment (invoice items, other-document items and, when asked, the ECF movement) into
// entries per CFOP and entry kind through the accounting parameters of the year, merges entries
// of equal accounts, entry text, date and description, and the rows are written through
// TLayOutIntegracaoContabil01.
//
// The query runs once (ContasInvalidas) and its rows are kept for the writing step. A candidate
// entry of a kind whose parameter has an entry text but lacks its debit or credit account, and
// a merged value that does not fit the twelve digits of VALOR, refuse the run before anything
// is written.
class TExpIntegracaoContabil : public TClasseBasicaConexao {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TExpIntegracaoContabil(TConexaoServidor* ConexaoServidor,
                                                QObject* parent = nullptr);
    ~TExpIntegracaoContabil() override;

    QString FContribuinte;
    QString FEstabelecimento;
    qint64 FExercicio = 0;
    QDate FData_Inicial;
    QDate FData_Final;
    QString FSeparadores;
    qint64 FNumLinhasProcessadas = 0;
    bool FExportarPDV = true;
    bool FGerarAnalitico = false;
    // Writes one line into the driver's open file (the driver adds the line feed).
    std::function<void(const QString&)> Arquivo;
    // The window's step text and percentage (not owned).
    QString* PontoProcessamento = nullptr;
    int* PercProcessamento = nullptr;

    // The entry query for the fields above; mode "A" analytic, "S" synthetic.
    QString MontarSQL();
    // The entry query (candidates, check rows and merged entries).
    QString SQLMovimento(const QString& Contribuinte, const QString& Estabelecimento,
                         const QString& Ana_Sint, const QDate& DataInicial, const QDate& DataFinal);
    // The movement rows: per document number (0 in the synthetic mode), CFOP, date and
    // taxpayer, the sums of each tax and the accounting value.
    QString GerarSQLAux(const QString& Contribuinte, const QString& Estabelecimento,
                        const QString& Ana_Sint, const QDate& DataInicial, const QDate& DataFinal);

    // Runs the entry query and keeps its rows. True when a candidate entry lacks its debit or
    // credit account or its description (Inconsistencias names each CFOP and tax key). Raises
    // EVorstalError when a merged value needs more than twelve digits in cents, naming its
    // accounts and value.
    bool ContasInvalidas();
    // "CFOP <code> - <tax key>" for each candidate that failed the check, in order.
    const QStringList& Inconsistencias() const { return FInconsistencias; }
    // The entries kept by ContasInvalidas (null before it).
    TClientDataSet* cdsMovimento() const { return FcdsMovimento.get(); }

    // Writes the kept entries into the driver's file, reporting the progress.
    void Processar();
    void ProcessarIntegracaoContabil();
    void AtualizarPontoProcessamento(const QString& PontoProc);
    void AtualizarPercentualProcessamento(int PercentualProc);

    void CriarStringBuilder();
    void DestruirStringBuilder();

  private:
    std::unique_ptr<TClientDataSet> FcdsMovimento;
    QStringList FInconsistencias;
};
