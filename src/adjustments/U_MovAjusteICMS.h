#pragma once

#include <QString>

#include "U_ClasseNegocio.h"

#include "U_ListaFilhos.h"

// A manual adjustment of the ICMS or ICMS-ST ledger (tab_mov_ajuste_icms): one establishment,
// adjustment code (with the validity row chosen), competence date and amount, an optional
// complementary text and referenced process ("Nenhum", 0, is stored as NULL), and the list of
// documents behind the amount (ListaComplementoAjusteICMS). The entry's taxpayer,
// establishment, code and date identify it and its documents.
class TMovAjusteICMS : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(TDateTime dta_ajuste MEMBER dta_ajuste)
    Q_PROPERTY(QString cod_ajuste_icms MEMBER cod_ajuste_icms)
    Q_PROPERTY(TDateTime dta_vigencia_icms MEMBER dta_vigencia_icms)
    Q_PROPERTY(QString des_complemento MEMBER des_complemento)
    Q_PROPERTY(double vlr_ajuste MEMBER vlr_ajuste)
    Q_PROPERTY(qint64 idt_processo_ref MEMBER idt_processo_ref)
    Q_PROPERTY(TListaFilhos* ListaComplementoAjusteICMS READ ListaComplementoAjusteICMS)

  public:
    Q_INVOKABLE explicit TMovAjusteICMS(TConexaoServidor* ConexaoServidor,
                                        QObject* parent = nullptr);

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_mov_ajuste_icms"); }
    void CriarObjetosFilhos() override;
    void DestruirObjetosFilhos() override;
    // After the entry's own write, its document list; a deleted entry takes every stored
    // document of its key with it, in the same transaction.
    void ProcessarFilhos() override;
    // Unless deleting, the first empty value among taxpayer, establishment, code and date.
    void EfetuarPreValidacao() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    // The object's taxpayer's entries, of the logged tenant.
    QString SQLListaCadastro() override;
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // Not offered: raises.
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;

    TListaFilhos* ListaComplementoAjusteICMS() const { return FListaComplementoAjusteICMS; }

    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    TDateTime dta_ajuste;
    QString cod_ajuste_icms;
    TDateTime dta_vigencia_icms;
    QString des_complemento;
    double vlr_ajuste = 0;
    qint64 idt_processo_ref = 0;

  private:
    TListaFilhos* FListaComplementoAjusteICMS = nullptr;
};
