#pragma once

#include <QString>

#include "U_ClasseNegocioFilho.h"
#include "U_TiposBasicos.h"

// A ledger row of an opening balance: keyed by the balance's taxpayer, establishment and month,
// which it takes from its parent (a TFiscalSaldoAbertura) together with the tenant. Its amounts
// show as "#,##0.00" and are edited as "###0.00". Opening-balance rows come from the window only:
// there is no bulk-import insert.
class TFiscalSaldoAberturaFilho : public TClasseNegocioFilho {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(TDateTime dta_ini_escrita MEMBER dta_ini_escrita)
    Q_PROPERTY(TDateTime dta_fim_escrita MEMBER dta_fim_escrita)

  public:
    Q_INVOKABLE TFiscalSaldoAberturaFilho(TConexaoServidor* ConexaoServidor,
                                          TClasseNegocio* ObjetoPai, QObject* parent = nullptr);
    ~TFiscalSaldoAberturaFilho() override;

    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) override;
    // The stored rows of the parent's taxpayer, establishment and month, within its tenant.
    QString SQLListarFilhos() override;
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;
    void FormatarCampoDataSet(TField* Campo) override;

    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    TDateTime dta_ini_escrita;
    TDateTime dta_fim_escrita;

  protected:
    // The ORDER BY of the listing (empty: none).
    virtual QString OrdemFilhos() const { return QString(); }
};
