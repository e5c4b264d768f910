#pragma once

#include <QString>

#include "U_ClasseNegocio.h"
#include "U_ClasseNegocioFilho.h"

class TListaFilhos;

// Lookups of the ICMS obligation-to-collect codes (domain table tab_ficms_obrig_rec): chave_combo
// the code trimmed of blanks, desc_Combo the code, " - " and the description.

// Typed search over the trimmed code, " - " and the description, ordered by description.
QString SQLComboIcmsObrigRec(const QString& Valor);
// The row whose code, trimmed and upper-cased, equals the value trimmed and upper-cased.
QString SQLComboIcmsObrigRecChave(const QString& Valor);

// An ICMS amount one establishment of a taxpayer has to collect for a competence month
// (tab_ficms_recolhimento): operation indicator ("0" ICMS, "1" ICMS-ST, "2" DIFAL), state,
// obligation code, amount, due date, revenue code, optional referenced process ("Nenhum", 0, is
// stored as NULL), complementary text, four informative amounts and the documents it refers to
// (TNotasRecolhimento). Numbers are sequential per taxpayer, over every establishment.
class TIcmsRecolhimento : public TClasseNegocio {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(qint64 num_icms_recolhimento MEMBER num_icms_recolhimento)
    Q_PROPERTY(QString flg_ind_oper MEMBER flg_ind_oper)
    Q_PROPERTY(QString cod_fuf MEMBER cod_fuf)
    Q_PROPERTY(TDateTime dta_competencia MEMBER dta_competencia)
    Q_PROPERTY(QString cod_ficms_obrig_rec MEMBER cod_ficms_obrig_rec)
    Q_PROPERTY(double vlr_icms_recolhimento MEMBER vlr_icms_recolhimento)
    Q_PROPERTY(TDateTime dta_vencto MEMBER dta_vencto)
    Q_PROPERTY(QString cod_receita MEMBER cod_receita)
    Q_PROPERTY(qint64 idt_processo_ref MEMBER idt_processo_ref)
    Q_PROPERTY(QString des_compl_rec MEMBER des_compl_rec)
    Q_PROPERTY(double vlr_honoradv_recolhimento MEMBER vlr_honoradv_recolhimento)
    Q_PROPERTY(double vlr_multa_recolhimento MEMBER vlr_multa_recolhimento)
    Q_PROPERTY(double vlr_juros_recolhimento MEMBER vlr_juros_recolhimento)
    Q_PROPERTY(double vlr_acrescimo_recolhimento MEMBER vlr_acrescimo_recolhimento)

  public:
    Q_INVOKABLE explicit TIcmsRecolhimento(TConexaoServidor* ConexaoServidor,
                                           QObject* parent = nullptr);
    ~TIcmsRecolhimento() override;

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_ficms_recolhimento"); }
    void CriarObjetosFilhos() override;
    void DestruirObjetosFilhos() override;
    // A deletion deletes the notes first; otherwise the changed notes are written.
    void ProcessarFilhos() override;
    // The highest number of the taxpayer's listed obligations plus 1 (1 for the first).
    qint64 PreverProximoSequencial() override;
    // Unless deleting: establishment, number, indicator, competence, code, amount (not 0), due
    // date and revenue code.
    void EfetuarPreValidacao() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    void FormatarCampoDataSet(TField* Campo) override;
    // The taxpayer's obligations of the logged tenant whose code and state exist, by number.
    QString SQLListaCadastro() override;
    void DataSetToAtributoFixo(TClientDataSet* DataSet) override;
    // Obligations are no target of the ERP integration: empty.
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;

    TListaFilhos* ListaNotasRecolhimento() const { return FListaNotasRecolhimento; }

    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    qint64 num_icms_recolhimento = 0;
    QString flg_ind_oper;
    QString cod_fuf;
    TDateTime dta_competencia;
    QString cod_ficms_obrig_rec;
    double vlr_icms_recolhimento = 0;
    TDateTime dta_vencto;
    QString cod_receita;
    qint64 idt_processo_ref = 0;
    QString des_compl_rec;
    double vlr_honoradv_recolhimento = 0;
    double vlr_multa_recolhimento = 0;
    double vlr_juros_recolhimento = 0;
    double vlr_acrescimo_recolhimento = 0;

  private:
    TListaFilhos* FListaNotasRecolhimento = nullptr;
};

// One fiscal document an ICMS obligation refers to (tab_notas_recolhimento), with its share of
// the amount. It carries its obligation's taxpayer, establishment, number and tenant. With
// Integracao_xml the notes are matched against the staged documents instead of the fiscal ones.
class TNotasRecolhimento : public TClasseNegocioFilho {
    Q_OBJECT
    Q_PROPERTY(QString cod_fcontribuinte MEMBER cod_fcontribuinte)
    Q_PROPERTY(QString cod_festabelecimento MEMBER cod_festabelecimento)
    Q_PROPERTY(QString cod_fsistema MEMBER cod_fsistema)
    Q_PROPERTY(QString cod_fparticipante MEMBER cod_fparticipante)
    Q_PROPERTY(QString flg_docto_fiscal MEMBER flg_docto_fiscal)
    Q_PROPERTY(qint64 chv_escrita MEMBER chv_escrita)
    Q_PROPERTY(qint64 num_docto_fiscal MEMBER num_docto_fiscal)
    Q_PROPERTY(qint64 num_icms_recolhimento MEMBER num_icms_recolhimento)
    Q_PROPERTY(double vlr_recolhimento MEMBER vlr_recolhimento)
    Q_PROPERTY(bool Integracao_xml MEMBER Integracao_xml)

  public:
    Q_INVOKABLE TNotasRecolhimento(TConexaoServidor* ConexaoServidor, TClasseNegocio* ObjetoPai,
                                   QObject* parent = nullptr);

    QString PegarNomeTabelaSQL() const override { return QStringLiteral("tab_notas_recolhimento"); }
    // The obligation's taxpayer, establishment, number and tenant.
    void AcertarChaveObjetoFilho(TClasseNegocio* ObjetoPai) override;
    // The notes of the parent obligation whose document still exists.
    QString SQLListarFilhos() override;
    // Also when deleting: taxpayer, document number, kind, participant, establishment, system,
    // obligation number and bookkeeping key.
    void EfetuarPreValidacao() override;
    QString RetornarDescCampo(const QString& NomeCampo) override;
    QString MontarSQLInclusaoIntegracao(TClientDataSet* DataSet) override;

    QString cod_fcontribuinte;
    QString cod_festabelecimento;
    QString cod_fsistema;
    QString cod_fparticipante;
    QString flg_docto_fiscal;
    qint64 chv_escrita = 0;
    qint64 num_docto_fiscal = 0;
    qint64 num_icms_recolhimento = 0;
    double vlr_recolhimento = 0;
    bool Integracao_xml = false;
};
