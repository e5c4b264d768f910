#include "U_TipoAjusteICMS.h"

#include "U_AjusteApuracaoSQL.h"
#include "U_CampoRecusado.h"
#include "U_ClientDataSet.h"
#include "U_CodigoAjusteICMS.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"
#include "U_PesquisaTabelaCodigo.h"
#include "U_VorstalException.h"

namespace {

QString Selecao(const char* AliasDescricao) {
    return QStringLiteral(
               "select trim(c.cod_ajuste_icms) as chave_combo, concat(c.cod_ajuste_icms, ' - ', "
               "c.des_ajuste_icms) as ") +
           QString::fromLatin1(AliasDescricao) +
           QStringLiteral(
               ", c.flg_requer_complemento, c.dta_vigencia, c.cod_flegal from tab_ajuste_icms c ");
}

}  // namespace

TTipoAjusteICMS::TTipoAjusteICMS(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseNegocio(ConexaoServidor, parent) {}

void TTipoAjusteICMS::DataSetToAtributoFixo(TClientDataSet* DataSet) {
    TClasseNegocio::DataSetToAtributoFixo(DataSet);
    if (DataSet == nullptr)
        return;
    for (const char* c :
         {"cod_fcontribuinte", "cod_ajuste_icms", "des_ajuste_icms", "des_dispositivo_legal",
          "flg_tipo_ajuste", "flg_ativo", "flg_requer_complemento", "flg_lancamento_avulso",
          "dta_vigencia", "flg_icms_st", "flg_uf", "flg_apuracao", "flg_utilizacao",
          "flg_sequencial", "cod_flegal"})
        if (const TField* f = DataSet->FindField(QString::fromLatin1(c)))
            SetarValorAtributo(QString::fromLatin1(c), f->Value());
    if (const TField* f = DataSet->FindField(QStringLiteral("ocorrencia")))
        Focorrencia = f->AsString();
    if (const TField* f = DataSet->FindField(QStringLiteral("flegal")))
        Fflegal = f->AsString();
}

void TTipoAjusteICMS::EfetuarPreValidacao() {
    TClasseNegocio::EfetuarPreValidacao();
    if (FTipoOperacao == toExclusao) {
        RecusarExclusaoEmUso();
        return;
    }
    if (cod_fcontribuinte.isEmpty())
        throw EAlertaCampo(
            QStringLiteral("O campo código do contribuinte é de preenchimento obrigatório."),
            QStringLiteral("COD_FCONTRIBUINTE"));
    if (cod_ajuste_icms.isEmpty())
        throw EAlertaCampo(
            QStringLiteral("O campo código do Ajuste é de preenchimento obrigatório."),
            QStringLiteral("COD_AJUSTE_ICMS"));
    CodigoAjusteICMS::Validar(cod_ajuste_icms, QStringLiteral("Código do Ajuste"), 0,
                              QStringLiteral("COD_AJUSTE_ICMS"));
    if (des_ajuste_icms.isEmpty())
        throw EAlertaCampo(QStringLiteral("O descrição do Ajuste é de preenchimento obrigatório."),
                           QStringLiteral("DES_AJUSTE_ICMS"));
    if (dta_vigencia.Vazia())
        throw EAlertaCampo(
            QStringLiteral("A data de vigencia do Ajuste é de preenchimento obrigatório."),
            QStringLiteral("DTA_VIGENCIA"));
    if (flg_uf.isEmpty())
        throw EAlertaCampo(
            QStringLiteral("O campo UF do Estabelecimento é de preenchimento Obrigatório."),
            QStringLiteral("FLG_UF"));
    if (flg_apuracao.isEmpty())
        throw EAlertaCampo(
            QStringLiteral("O Campo tipo de Apuração é de preenchimento Obrigatório."),
            QStringLiteral("FLG_APURACAO"));
    if (flg_utilizacao.isEmpty())
        throw EAlertaCampo(
            QStringLiteral("O Campo Tipo de Utilização é de preenchimento obrigatório."),
            QStringLiteral("FLG_UTILIZACAO"));
    if (flg_sequencial.isEmpty())
        throw EAlertaCampo(QStringLiteral("O Campo Sequencial é de preenchimento obrigatório."),
                           QStringLiteral("FLG_SEQUENCIAL"));
    RecusarTipoContrarioAoCodigo();
}

// The code says its tax: an apuration code (eight characters) by its third character ("1"
// ICMS-ST), a document code (ten) by its fourth ("1" ICMS-ST); the row's ICMS-ST mark follows
// it.
int TTipoAjusteICMS::PosicaoTributo(const QString& Codigo) {
    const qsizetype tamanho = Codigo.trimmed().size();
    return tamanho == 8 ? 2 : tamanho == 10 ? 3 : -1;
}

QString TTipoAjusteICMS::MarcaICMSSTDoCodigo(const QString& Codigo) {
    const int posicao = PosicaoTributo(Codigo);
    if (posicao < 0)
        return QString();
    return Codigo.trimmed().at(posicao) == QLatin1Char('1') ? QStringLiteral("S")
                                                            : QStringLiteral("N");
}

void TTipoAjusteICMS::RecusarTipoContrarioAoCodigo() const {
    const QString codigo = cod_ajuste_icms.trimmed();
    const int posicao = PosicaoTributo(codigo);
    if (posicao < 0)
        return;
    const bool stPeloCodigo = MarcaICMSSTDoCodigo(codigo) == QLatin1String("S");
    const bool stPelaLinha = flg_icms_st.trimmed().toUpper() == QLatin1String("S");
    if (stPeloCodigo == stPelaLinha)
        return;
    throw EAlertaCampo(
        QStringLiteral("O tipo de ajuste %1 é de %2 pelo seu código (%3º caractere \"%4\"), mas "
                       "está marcado como %5. Corrija a marcação de ICMS ST.")
            .arg(codigo, stPeloCodigo ? QStringLiteral("ICMS ST") : QStringLiteral("ICMS próprio"))
            .arg(posicao + 1)
            .arg(codigo.at(posicao))
            .arg(stPelaLinha ? QStringLiteral("ICMS ST") : QStringLiteral("ICMS próprio")),
        QStringLiteral("FLG_ICMS_ST"));
}

// A code whose last row would go while entries (manual or of documents) use it: the entries
// would be left without their code's description and kind. Another validity of the code may
// go.
void TTipoAjusteICMS::RecusarExclusaoEmUso() {
    const QString contribuinte = TConexaoServidor::Texto(cod_fcontribuinte);
    const QString codigo = TConexaoServidor::Texto(cod_ajuste_icms);
    const QString filtro = QStringLiteral(" where x.cod_fcontribuinte = ") + contribuinte +
                           QStringLiteral(" and x.cod_ajuste_icms = ") + codigo;
    // The entries of the code, none while another validity of it stays.
    TClientDataSet usos;
    FConexaoServidor->AbrirSQL(
        QStringLiteral(
            "select u.texto from (select 1 AS ordem, x.dta_ajuste AS data, concat('lançamento "
            "de ', to_char(x.dta_ajuste, 'DD/MM/YYYY'), ' do estabelecimento ', "
            "x.cod_festabelecimento, ' (', replace(to_char(x.vlr_ajuste, 'FM999999999990.00'), "
            "'.', ','), ')') AS texto from tab_mov_ajuste_icms x") +
            filtro +
            QStringLiteral(
                " union all select 2, d.dta_docto_fiscal, concat('documento ', "
                "d.num_docto_fiscal, ' de ', to_char(d.dta_docto_fiscal, 'DD/MM/YYYY'), ' do "
                "participante ', d.cod_fparticipante) from tab_fdocto_fiscal_aj_icms x join "
                "tab_fdocto_fiscal d using (cod_fcontribuinte, cod_festabelecimento, "
                "flg_docto_fiscal, cod_fparticipante, cod_fsistema, chv_escrita, "
                "cod_fdocto_fiscal)") +
            filtro +
            QStringLiteral(
                " union all select 3, d.dta_docto_ex, concat('documento ', d.num_docto_ex, ' de "
                "', to_char(d.dta_docto_ex, 'DD/MM/YYYY'), ' do participante ', "
                "d.cod_fparticipante) from tab_fdocto_ex_aj_icms x join tab_fdocto_ex d using "
                "(cod_fcontribuinte, cod_festabelecimento, flg_docto_ex, cod_fparticipante, "
                "cod_fsistema, chv_escrita, cod_fdocto_ex)") +
            filtro +
            QStringLiteral(") u where not exists (select 1 from tab_ajuste_icms a where "
                           "a.cod_fcontribuinte = ") +
            contribuinte + QStringLiteral(" and a.cod_ajuste_icms = ") + codigo +
            QStringLiteral(" and a.dta_vigencia <> ") +
            TDialetoSQL::DataToSQL(FConexaoServidor->TipoBD(), dta_vigencia.ToQDate()) +
            QStringLiteral(") order by u.ordem, u.data, u.texto"),
        usos);
    if (usos.IsEmpty())
        return;
    constexpr int kNomeados = 5;
    QStringList nomes;
    for (usos.First(); !usos.Eof() && nomes.size() < kNomeados; usos.Next())
        nomes << usos.Fields(0)->AsString();
    const qsizetype total = usos.RecordCount();
    throw EVorstalAlert(
        QStringLiteral("O tipo de ajuste %1 não pode ser excluído: está em uso por %2 "
                       "lançamento(s): %3%4.")
            .arg(cod_ajuste_icms.trimmed())
            .arg(total)
            .arg(nomes.join(QStringLiteral("; ")),
                 total > kNomeados ? QStringLiteral(" e outros %1").arg(total - kNomeados)
                                   : QString()));
}

QString TTipoAjusteICMS::RetornarDescCampo(const QString& NomeCampo) {
    static const struct {
        const char* Campo;
        const char* Descricao;
    } kCampos[] = {
        {"COD_AJUSTE_ICMS", "Cód. Ajuste"},
        {"DES_AJUSTE_ICMS", "Descrição Ajuste"},
        {"DES_DISPOSITIVO_LEGAL", "Dispositivo Legal"},
        {"FLG_TIPO_AJUSTE", "Tipo de Ajuste"},
        {"FLG_ATIVO", "Ativo?"},
        {"FLG_REQUER_COMPLEMENTO", "Requer Complemento?"},
        {"DTA_VIGENCIA", "Vigência"},
        {"COD_FUF", "UF"},
        {"COD_FLEGAL", "Cód. F. Legal"},
    };
    const QString n = NomeCampo.toUpper();
    for (const auto& c : kCampos)
        if (n == QLatin1String(c.Campo))
            return QString::fromUtf8(c.Descricao);
    return TClasseNegocio::RetornarDescCampo(NomeCampo);
}

QString TTipoAjusteICMS::SQLListaCadastro() {
    // The ledger of a legal basis is a number, the code's assessment kind a text.
    return QStringLiteral(
               " select c.*, uf.cod_fuf as COD_FUF  ,(select ocorrencia from "
               "tab_fundamento_legal fl where  c.cod_flegal=fl.cod_flegal and "
               "fl.propria_st::text=c.flg_apuracao ) as ocorrencia, (select flegal from "
               "tab_fundamento_legal fl where  c.cod_flegal=fl.cod_flegal and "
               "fl.propria_st::text=c.flg_apuracao ) as flegal  from ") +
           PegarNomeTabelaSQL() +
           QStringLiteral(
               " c  inner join tab_fuf uf on (uf.cod_fuf = c.flg_uf)  where "
               "c.COD_FCONTRIBUINTE = ") +
           TConexaoServidor::Texto(cod_fcontribuinte);
}

QString TTipoAjusteICMS::MontarSQLInclusaoIntegracao(TClientDataSet* /*DataSet*/) {
    throw EVorstalException(
        QStringLiteral("Método TTipoAjusteICMS.MontarSQLInclusaoIntegracao, não implementado."));
}

QString TTipoAjusteICMS::SQLComboTipoAjusteICMS(const QString& valor, const QString& Contribuinte,
                                                bool flg_LancamentoManual, bool SomenteICMSST) {
    QString sql = Selecao("DESC_Combo") +
                  QStringLiteral(
                      "where upper(concat(trim(c.cod_ajuste_icms), ' - ', c.des_ajuste_icms)) "
                      "like ") +
                  TConexaoServidor::Texto(PesquisaTabelaCodigo::ValorPesquisa(valor).trimmed()) +
                  QStringLiteral(" escape '' AND c.COD_FCONTRIBUINTE = ") +
                  TConexaoServidor::Texto(Contribuinte);
    if (flg_LancamentoManual)
        sql += QStringLiteral(" AND (c.flg_lancamento_avulso = 'S') ");
    if (SomenteICMSST)
        // An ST code by its code, whatever its row's mark says.
        sql += QStringLiteral(" AND (") +
               AjusteApuracaoSQL::TributoDoCodigo(QStringLiteral("c.cod_ajuste_icms")) +
               QStringLiteral(" = '1') ");
    return sql + QStringLiteral(" order by c.cod_ajuste_icms ");
}

QString TTipoAjusteICMS::SQLComboTipoAjusteICMSChave(const QString& valor,
                                                     const QString& Contribuinte, TTipoBD TipoDB,
                                                     const TDateTime& data_vigencia,
                                                     bool /*flg_LancamentoManual*/) {
    return Selecao("desc_combo") + QStringLiteral("where upper(trim(c.cod_ajuste_icms))= ") +
           TConexaoServidor::Texto(valor.trimmed().toUpper()) +
           QStringLiteral(" AND c.COD_FCONTRIBUINTE = ") + TConexaoServidor::Texto(Contribuinte) +
           QStringLiteral(" AND c.dta_vigencia = ") +
           TDialetoSQL::DataToSQL(TipoDB, data_vigencia.ToQDate()) +
           QStringLiteral(" order by c.cod_ajuste_icms ");
}

QString TTipoAjusteICMS::SQLListaSubitems() {
    return QStringLiteral(" select cod_flegal from tab_fundamento_legal");
}
