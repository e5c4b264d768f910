#pragma once

#include <QString>

#include "U_ClasseNegocio.h"
#include "U_DialetoSQL.h"

// A taxpayer's ICMS adjustment code (tab_ajuste_icms, keyed by taxpayer, code and start of
// validity): the eight characters of state, assessment kind, use and sequence, its description
// and legal provision, debit or credit, and the GIA legal basis (cod_flegal) whose occurrence
// and legal text the list reads (ocorrencia, flegal: read only, not columns).
class TTipoAjusteICMS : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_ajuste_icms MEMBER cod_ajuste_icms)
    Q_PROPERTY(QString des_ajuste_icms MEMBER des_ajuste_icms)
    Q_PROPERTY(QString des_dispositivo_legal MEMBER des_dispositivo_legal)
    Q_PROPERTY(QString flg_tipo_ajuste MEMBER flg_tipo_ajuste)
    Q_PROPERTY(QString flg_ativo MEMBER flg_ativo)
    Q_PROPERTY(QString flg_requer_complemento MEMBER flg_requer_complemento)
    Q_PROPERTY(QString flg_lancamento_avulso MEMBER flg_lancamento_avulso)
    Q_PROPERTY(TDateTime dta_vigencia MEMBER dta_vigencia)
    Q_PROPERTY(QString flg_icms_st MEMBER flg_icms_st)
    Q_PROPERTY(QString flg_uf MEMBER flg_uf)
    Q_PROPERTY(QString flg_apuracao MEMBER flg_apuracao)
    Q_PROPERTY(QString flg_utilizacao MEMBER flg_utilizacao)
    Q_PROPERTY(QString flg_sequencial MEMBER flg_sequencial)
    Q_PROPERTY(QString cod_flegal MEMBER cod_flegal)
    Q_PROPERTY(QString ocorrencia READ ocorrencia)
    Q_PROPERTY(QString flegal READ flegal)

  public:
    Q_INVOKABLE explicit TTipoAjusteICMS(TConexaoServidor* ConexaoServidor,
                                         QObject* parent = nullptr);

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_ajuste_icms"); }
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // Unless deleting, the first empty value among taxpayer, code, description, validity,
    // state, assessment kind, use and sequence (values are not trimmed), then an ICMS-ST mark
    // the code contradicts; deleting, the code's last row while entries use it.
    void EfetuarPreValidacao() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    // The object's taxpayer's codes whose state is in the state table, with the legal basis's
    // occurrence and legal text for the code's assessment kind.
    QString SQLListaCadastro() override;
    // Not offered: raises.
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;

    // --- Lookups of one taxpayer's codes: chave_combo (trimmed code), DESC_Combo ("code -
    // description"), flg_requer_complemento, dta_vigencia, cod_flegal; by code, one row per
    // validity ---
    // Typed search; LancamentoManual keeps the codes for separate manual entries only,
    // SomenteICMSST the ICMS-ST codes.
    static QString SQLComboTipoAjusteICMS(const QString& valor, const QString& Contribuinte,
                                          bool flg_LancamentoManual, bool SomenteICMSST);
    // The code (trimmed, any case) valid from data_vigencia.
    static QString SQLComboTipoAjusteICMSChave(const QString& valor, const QString& Contribuinte,
                                               TTipoBD TipoDB, const TDateTime& data_vigencia,
                                               bool flg_LancamentoManual);
    // The legal-basis codes.
    static QString SQLListaSubitems();
    // The ICMS-ST mark ("S" or "N") the code gives: an apuration code (eight characters) by its
    // third character, a document code (ten) by its fourth, "1" being ICMS-ST; empty for a code
    // of another size.
    static QString MarcaICMSSTDoCodigo(const QString& Codigo);

    QString ocorrencia() const { return Focorrencia; }
    QString flegal() const { return Fflegal; }

    QString cod_fcontribuinte;
    QString cod_ajuste_icms;
    QString des_ajuste_icms;
    QString des_dispositivo_legal;
    QString flg_tipo_ajuste;
    QString flg_ativo;
    QString flg_requer_complemento;
    QString flg_lancamento_avulso;
    TDateTime dta_vigencia;
    QString flg_icms_st;
    QString flg_uf;
    QString flg_apuracao;
    QString flg_utilizacao;
    QString flg_sequencial;
    QString cod_flegal;

  private:
    // The position of the character that gives the tax, -1 for a code of another size.
    static int PosicaoTributo(const QString& Codigo);
    // Including or changing: the ICMS-ST mark contradicts the tax the code says.
    void RecusarTipoContrarioAoCodigo() const;
    // Deleting the code's last row while entries use it: refused, naming them.
    void RecusarExclusaoEmUso();

    QString Focorrencia;
    QString Fflegal;
};
