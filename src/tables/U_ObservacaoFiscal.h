#pragma once

#include <QString>

#include "U_ClasseNegocio.h"
#include "U_DialetoSQL.h"

class TListaFilhos;

// A taxpayer's fiscal observation (tab_observacao_fiscal, keyed by taxpayer, code and start of
// validity): the observation text and its legal description, of one kind (TTipoObservacaoFiscal:
// "00" ICMS, "01" ICMS-ST, "02" IPI, "03" contributions), attached by code to the ICMS
// adjustments of documents. Its rules (TObservacaoFiscalRegra) are child rows written after it.
class TObservacaoFiscal : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(qint64 cod_observacao_fiscal MEMBER cod_observacao_fiscal)
    Q_PROPERTY(QString des_observacao MEMBER des_observacao)
    Q_PROPERTY(QString des_legal MEMBER des_legal)
    Q_PROPERTY(QString flg_ativo MEMBER flg_ativo)
    Q_PROPERTY(TDateTime dta_vigencia_observacao MEMBER dta_vigencia_observacao)
    Q_PROPERTY(TDateTime dta_inativacao MEMBER dta_inativacao)
    Q_PROPERTY(QString flg_aplicar_orgao_publico MEMBER flg_aplicar_orgao_publico)
    Q_PROPERTY(QString flg_tipo_observacao MEMBER flg_tipo_observacao)

  public:
    Q_INVOKABLE explicit TObservacaoFiscal(TConexaoServidor* ConexaoServidor,
                                           QObject* parent = nullptr);
    ~TObservacaoFiscal() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_observacao_fiscal"); }
    void CriarObjetosFilhos() override;
    void DestruirObjetosFilhos() override;
    // After the observation row is included or altered, its changed rules are written.
    void ProcessarFilhos() override;
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // Unless deleting: taxpayer, code, text, legal description, validity.
    void EfetuarPreValidacao() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    // The observations of the object's taxpayer.
    QString SQLListaCadastro() override;
    // Not offered: raises.
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;

    // --- Lookups of one taxpayer's observations: chave_combo (code), DESC_Combo ("code -
    // text"), dta_vigencia_observacao, flg_ativo; by code, one row per validity ---
    // Typed search (active flag, validity and kind do not restrict it).
    static QString SQLComboObservacaoFiscal(const QString& valor, const QString& Contribuinte,
                                            bool flg_LancamentoManual);
    // The code valid from data_vigencia.
    static QString SQLComboObservacaoFiscalChave(const QString& valor, const QString& Contribuinte,
                                                 TTipoBD TipoDB, const TDateTime& data_vigencia,
                                                 bool flg_LancamentoManual);

    TListaFilhos* ListaObservacaoFiscalRegra() const { return FListaObservacaoFiscalRegra; }

    QString cod_fcontribuinte;
    qint64 cod_observacao_fiscal = 0;
    QString des_observacao;
    QString des_legal;
    QString flg_ativo;
    TDateTime dta_vigencia_observacao;
    TDateTime dta_inativacao;
    QString flg_aplicar_orgao_publico;
    QString flg_tipo_observacao;

  private:
    TListaFilhos* FListaObservacaoFiscalRegra = nullptr;
};
