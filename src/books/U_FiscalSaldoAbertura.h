#pragma once

#include <QDate>
#include <QString>

#include "U_ClasseNegocioEscrita.h"
#include "U_TiposBasicos.h"

class TListaFilhos;

// The opening balance of an establishment's ICMS/IPI bookkeeping: a period row of status "I"
// (book "F", occurrence "V") of tab_fescrita_fiscal for the month before the first bookkeeping
// month, with that month's ledger rows: at most one ICMS row, one ICMS-ST row per state (27 at
// most) and one IPI row, each carrying the credit to take into the next month. The row and its
// ledger rows are written in one transaction. An establishment has one opening balance, and it
// may change only while none of its months is computed or closed.
class TFiscalSaldoAbertura : public TClasseNegocioEscrita {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(qint64 num_fescrita_fiscal MEMBER num_fescrita_fiscal)
    Q_PROPERTY(QString flg_livro_fiscal MEMBER flg_livro_fiscal)
    Q_PROPERTY(TDateTime dta_ini_escrita MEMBER dta_ini_escrita)
    Q_PROPERTY(TDateTime dta_fim_escrita MEMBER dta_fim_escrita)
    Q_PROPERTY(QString flg_status_escrita MEMBER flg_status_escrita)
    Q_PROPERTY(TDateTime dta_status_escrita MEMBER dta_status_escrita)
    Q_PROPERTY(QString flg_status_envio MEMBER flg_status_envio)
    Q_PROPERTY(QString num_recibo_envio MEMBER num_recibo_envio)
    Q_PROPERTY(QString flg_ocorrencia_escrita MEMBER flg_ocorrencia_escrita)
    Q_PROPERTY(QDate dta_AberturaSaldo MEMBER dta_AberturaSaldo)
    Q_PROPERTY(TListaFilhos* ListaFiscalSaldoAberturaICMS READ ListaFiscalSaldoAberturaICMS)
    Q_PROPERTY(TListaFilhos* ListaFiscalSaldoAberturaICMSST READ ListaFiscalSaldoAberturaICMSST)
    Q_PROPERTY(TListaFilhos* ListaFiscalSaldoAberturaIPI READ ListaFiscalSaldoAberturaIPI)

  public:
    Q_INVOKABLE explicit TFiscalSaldoAbertura(TConexaoServidor* ConexaoServidor,
                                              QObject* parent = nullptr);
    ~TFiscalSaldoAbertura() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_fescrita_fiscal"); }
    void CriarObjetosFilhos() override;
    void DestruirObjetosFilhos() override;
    // Refuses any write once a month of the establishment is computed or closed, and a second
    // opening balance of the establishment (EVorstalError).
    void EfetuarPreValidacao() override;
    // After the row's insert or update: the ICMS, ICMS-ST and IPI rows as marked; before its
    // delete: every stored row of the three, in that order.
    void ProcessarFilhos() override;
    // The tenant's opening balances of the object's taxpayer, with the user's and the
    // establishment's names.
    QString SQLListaCadastro() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    // The bulk-import insert of a period row, every value quoted, the tenant's key included.
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;

    // The first day of the opening month proposed for the establishment: the month before its
    // earliest period row while none of its months is computed or closed and it has rows;
    // otherwise the server's current month.
    static QDate PegarDataAberturaSaldo(const QString& Contribuinte, const QString& Estabelecimento,
                                        TConexaoServidor* Conexao);
    // The Meses months ending with PeriodoAbertura's, newest first: chave_combo (the first day),
    // DESC_Combo ("2024/Março", named by the program) and dta_fim (the last day); with a search
    // text only the months whose text matches it.
    static QString SQLComboPeriodoSaldoAbertura(const QString& Valor, TConexaoServidor* Conexao,
                                                int Meses, const QDate& PeriodoAbertura);
    // The same columns for the month whose first day is Valor ("dd/mm/yyyy" or an ISO date).
    static QString SQLComboPeriodoSaldoAberturaChave(const QString& Valor,
                                                     TConexaoServidor* Conexao);

    TListaFilhos* ListaFiscalSaldoAberturaICMS() const { return FListaICMS; }
    TListaFilhos* ListaFiscalSaldoAberturaICMSST() const { return FListaICMSST; }
    TListaFilhos* ListaFiscalSaldoAberturaIPI() const { return FListaIPI; }

    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    qint64 num_fescrita_fiscal = 0;
    QString flg_livro_fiscal;
    TDateTime dta_ini_escrita;
    TDateTime dta_fim_escrita;
    QString flg_status_escrita;
    TDateTime dta_status_escrita;
    QString flg_status_envio;
    QString num_recibo_envio;
    QString flg_ocorrencia_escrita;
    // The proposed opening month; not stored.
    QDate dta_AberturaSaldo;

  private:
    TListaFilhos* FListaICMS = nullptr;
    TListaFilhos* FListaICMSST = nullptr;
    TListaFilhos* FListaIPI = nullptr;
};
