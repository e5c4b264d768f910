#include "U_AjustesFiscaisDiferencial.h"

#include <QDate>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_Field.h"

TAjustesFiscaisDiferencial::TAjustesFiscaisDiferencial(TConexaoServidor* ConexaoServidor,
                                                       QObject* parent)
    : TClasseBasicaConexao(ConexaoServidor, parent) {}

QString TAjustesFiscaisDiferencial::SQLAjustesDeDiferencial(const QString& Contribuinte,
                                                            const QString& Estabelecimento, int Ano,
                                                            int Mes) const {
    const QDate inicio(Ano, Mes, 1);
    const QDate fim = inicio.isValid() ? inicio.addMonths(1).addDays(-1) : QDate();
    const QString contribuinte = TConexaoServidor::Texto(Contribuinte);
    const QString estabelecimento = TConexaoServidor::Texto(Estabelecimento);
    const QString itens =
        QStringLiteral(
            "select d.dta_ent_sai_exec_serv, e.nom_estabelecimento, d.cod_festabelecimento, "
            "d.cod_fparticipante, p.nom_participante, uf.cod_fuf, d.cod_fdocto_fiscal, "
            "d.chv_escrita, d.num_docto_fiscal, i.cod_fproduto, d.cod_fsistema, "
            "d.flg_docto_fiscal, sum(i.bc_diferencial) as BC_Diferencial, i.alq_interestadual, "
            "i.alq_interna, sum(i.vlr_interno - i.vlr_interestadual) as Diferencial, "
            "nr.num_icms_recolhimento as recolhimento "
            "from tab_fdocto_fiscal_item i "
            "inner join tab_fdocto_fiscal d on (d.cod_fcontribuinte = i.cod_fcontribuinte and "
            "d.cod_festabelecimento = i.cod_festabelecimento and d.cod_fparticipante = "
            "i.cod_fparticipante and d.cod_fdocto_fiscal = i.cod_fdocto_fiscal and "
            "d.cod_fsistema = i.cod_fsistema and d.chv_escrita = i.chv_escrita and "
            "d.flg_docto_fiscal = i.flg_docto_fiscal) "
            "inner join tab_fcontribuinte c on (c.cod_fcontribuinte = d.cod_fcontribuinte and "
            "c.cod_ajuste_icms = ") +
        TConexaoServidor::Texto(Cod_AjusteDiferencial) +
        QStringLiteral(
            ") inner join tab_fparticipante p on (p.cod_fcontribuinte = d.cod_fcontribuinte and "
            "p.cod_fparticipante = d.cod_fparticipante) "
            "inner join tab_festabelecimento e on (e.cod_fcontribuinte = d.cod_fcontribuinte and "
            "e.cod_festabelecimento = d.cod_festabelecimento) "
            "inner join tab_fuf uf on (uf.cod_uf_ibge = trunc(p.cod_fmunicipio / 100000)) "
            "left join tab_notas_recolhimento nr on (nr.cod_fcontribuinte = d.cod_fcontribuinte "
            "and nr.cod_festabelecimento = d.cod_festabelecimento and nr.cod_fparticipante = "
            "d.cod_fparticipante and nr.cod_fsistema = d.cod_fsistema and nr.num_docto_fiscal = "
            "d.num_docto_fiscal and nr.cod_fcontribuinte = ") +
        contribuinte + QStringLiteral(" and nr.cod_festabelecimento = ") + estabelecimento +
        QStringLiteral(
            ") where i.bc_diferencial > 0 and i.vlr_interno > i.vlr_interestadual and "
            "d.cod_fcontribuinte = ") +
        contribuinte + QStringLiteral(" and d.cod_festabelecimento = ") + estabelecimento +
        QStringLiteral(" and d.dta_ent_sai_exec_serv between ") +
        FConexaoServidor->DataToSQL(TDateTime::FromQDate(inicio)) + QStringLiteral(" and ") +
        FConexaoServidor->DataToSQL(TDateTime::FromQDate(fim)) +
        QStringLiteral(
            " group by d.dta_ent_sai_exec_serv, e.nom_estabelecimento, d.cod_festabelecimento, "
            "d.cod_fparticipante, p.nom_participante, uf.cod_fuf, d.cod_fdocto_fiscal, "
            "d.chv_escrita, d.num_docto_fiscal, i.cod_fproduto, d.cod_fsistema, "
            "d.flg_docto_fiscal, i.alq_interestadual, i.alq_interna, "
            "nr.num_icms_recolhimento");
    if (Agrupamento != 1)
        return itens + QStringLiteral(
                           " order by d.dta_ent_sai_exec_serv, d.num_docto_fiscal, "
                           "i.cod_fproduto");
    return QStringLiteral(
               "select 'N' as flg_selecionado, x.dta_ent_sai_exec_serv, x.nom_estabelecimento, "
               "x.cod_festabelecimento, x.cod_fparticipante, x.nom_participante, x.cod_fuf, "
               "x.cod_fdocto_fiscal, x.chv_escrita, x.num_docto_fiscal, x.cod_fsistema, "
               "x.flg_docto_fiscal, sum(x.BC_Diferencial) as BC_Diferencial, "
               "sum(x.Diferencial) as Diferencial, x.recolhimento from (") +
           itens +
           QStringLiteral(
               ") x group by x.dta_ent_sai_exec_serv, x.nom_estabelecimento, "
               "x.cod_festabelecimento, x.cod_fparticipante, x.nom_participante, x.cod_fuf, "
               "x.cod_fdocto_fiscal, x.chv_escrita, x.num_docto_fiscal, x.cod_fsistema, "
               "x.flg_docto_fiscal, x.recolhimento order by x.dta_ent_sai_exec_serv, "
               "x.num_docto_fiscal");
}

void TAjustesFiscaisDiferencial::CarregarParametro(TClientDataSet* DataSet,
                                                   const QString& Contribuinte, int Ano, int Mes,
                                                   const QString& Estabelecimento) {
    FConexaoServidor->AbrirSQL(SQLAjustesDeDiferencial(Contribuinte, Estabelecimento, Ano, Mes),
                               *DataSet);
}

QString TAjustesFiscaisDiferencial::SQLDadosContribuinte(const QString& Contribuinte,
                                                         const QString& Estabelecimento) {
    QString sql =
        QStringLiteral(
            "select e.nom_estabelecimento as contribuinte, e.cod_festabelecimento as cpf_cnpj, "
            "e.num_ie_estabelecimento as ie, concat(e.end_logr_estabelecimento, ', ', "
            "e.end_num_estabelecimento, ', ', case when coalesce(e.end_compl_estabelecimento, "
            "'') <> '' then concat(e.end_compl_estabelecimento, ',') else ' ' end, "
            "e.end_bairro_estabelecimento) as endereco, m.des_municipio as municipio, "
            "c.cod_fuf as uf, e.end_fone as telefone, e.cod_cnae as cnae, c.cod_ajuste_icms "
            "from tab_festabelecimento e "
            "inner join tab_fcontribuinte c on (c.cod_fcontribuinte = e.cod_fcontribuinte) "
            "left join tab_fuf uf on (uf.cod_fuf = c.cod_fuf) "
            "left join tab_fmunicipio m on (m.cod_fmunicipio = e.cod_fmunicipio) "
            "where e.cod_fcontribuinte = ") +
        TConexaoServidor::Texto(Contribuinte);
    if (!Estabelecimento.trimmed().isEmpty())
        sql += QStringLiteral(" and e.cod_festabelecimento = ") +
               TConexaoServidor::Texto(Estabelecimento.trimmed());
    return sql + QStringLiteral(" order by e.cod_festabelecimento");
}

void TAjustesFiscaisDiferencial::CarregarDadosContribuinte(TClientDataSet* DataSet,
                                                           const QString& CodContribuinte,
                                                           const QString& CodEstabelecimento) {
    FConexaoServidor->AbrirSQL(SQLDadosContribuinte(CodContribuinte, CodEstabelecimento), *DataSet);
}

void TAjustesFiscaisDiferencial::FormatarCampoDataSet(TField* Campo) const {
    if (Campo == nullptr)
        return;
    const QString n = Campo->FieldName().toUpper();
    if (n == QLatin1String("BC_DIFERENCIAL") || n == QLatin1String("DIFERENCIAL"))
        Campo->SetDisplayFormat(QStringLiteral("#,##0.00"));
    else if (n == QLatin1String("ALQ_INTERESTADUAL") || n == QLatin1String("ALQ_INTERNA"))
        Campo->SetDisplayFormat(QStringLiteral("#,##0.0000"));
}

QString TAjustesFiscaisDiferencial::RetornarDescCampo(const QString& NomeCampo) {
    static const struct {
        const char* Campo;
        const char* Descricao;
    } kCampos[] = {
        {"DTA_ENT_SAI_EXEC_SERV", "Data de Entrada/Saida"},
        {"COD_FESTABELECIMENTO", "CNPJ Estabelecimento"},
        {"COD_FPARTICIPANTE", "CNPJ Participante"},
        {"NOM_PARTICIPANTE", "Participante"},
        {"COD_FUF", "UF"},
        {"COD_FDOCTO_FISCAL", "Cód. Doc. Fiscal"},
        {"NUM_DOCTO_FISCAL", "Núm. Doc. Fiscal"},
        {"COD_FPRODUTO", "Produto"},
        {"BC_DIFERENCIAL", "Base de Cálculo"},
        {"ALQ_INTERESTADUAL", "Alq. Interestadual"},
        {"ALQ_INTERNA", "Alq. Interna"},
        {"DIFERENCIAL", "Vlr. Ajuste Diferencial"},
        {"NOM_ESTABELECIMENTO", "Estabelecimento"},
        {"COD_FSISTEMA", "Sistema"},
        {"FLG_SELECIONADO", "[  ]"},
        {"RECOLHIMENTO", "Nº do Recolhimento"},
    };
    const QString n = NomeCampo.toUpper();
    for (const auto& c : kCampos)
        if (n == QLatin1String(c.Campo))
            return QString::fromUtf8(c.Descricao);
    return NomeCampo;
}
