/*
 * Summarises the child lists of a taxpayer's staged documents in one query, so that a document can
 * be re-validated without loading those lists. SqlResumos builds the text from one grouped
 * subquery per child table, LerResumos turns its rows into a hash keyed by Chave, and the caller
 * looks up each document there with the same Chave. While a document holds such a summary,
 * ProcessarFilhos checks the counts in it instead of handling the lists. The column aliases
 * written by the query and the field names read back must stay equal.
 */
#include "U_EDoctoFiscalResumido.h"

#include <QStringList>
#include <array>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_EDoctoFiscalLog.h"
#include "U_Field.h"
#include "U_FiltroLicenca.h"
#include "U_VorstalException.h"

namespace {

using R = TResumoListasEDocto;

// This one array drives the select, the grouping, the joins and Chave, so a column added here
// changes all of them together. The tenant is not part of it and is filtered separately.
const char* const kColunasChave[] = {"cod_fcontribuinte", "cod_festabelecimento", "cod_fsistema",
                                     "cod_fparticipante", "flg_docto_fiscal",     "chv_escrita",
                                     "cod_edocto_fiscal"};

// The seven key columns of the alias, separated by commas.
QString ColunasChave(const char* Alias) {
    QStringList c;
    for (const char* coluna : kColunasChave)
        c << QLatin1String(Alias) + QLatin1Char('.') + QLatin1String(coluna);
    return c.join(QStringLiteral(", "));
}

// The filter of the staged documents (alias x) the integration window lists: the taxpayer's,
// within the tenant.
QString Documentos(const QString& Contribuinte, const QString& Licenca) {
    // The text starts with its own "where", so it must follow the last join. It is used inside
    // each subquery and again in the outer select, which is why all of them call the document
    // table x.
    return QStringLiteral(" where x.cod_fcontribuinte = ") + TConexaoServidor::Texto(Contribuinte) +
           FiltroLicenca(Licenca, QStringLiteral("x"));
}

// The child rows (alias c) of the document x as a list of the document reads them: by its key
// columns (the source system only for some lists) and, when the document has one, its tenant.
// A key text of the document that is empty matches nothing, as its read filters by a null.
QString JuncaoFilho(bool ComSistema) {
    QString j;
    for (const char* c :
         {"cod_festabelecimento", "cod_fparticipante", "flg_docto_fiscal", "cod_fsistema"}) {
        // Without the source system, child rows match whatever their cod_fsistema is, so two
        // documents that differ only in that column both count the same rows.
        if (!ComSistema && QLatin1String(c) == QLatin1String("cod_fsistema"))
            continue;
        // Each piece ends in "and", which the fixed text below completes. For the first column it
        // gives "c.cod_festabelecimento = x.cod_festabelecimento and x.cod_festabelecimento <> ''
        // and ".
        j += QStringLiteral("c.%1 = x.%1 and x.%1 <> '' and ").arg(QLatin1String(c));
    }
    return QStringLiteral("c.cod_fcontribuinte = x.cod_fcontribuinte and ") + j +
           QStringLiteral(
               "c.chv_escrita = x.chv_escrita and c.cod_edocto_fiscal = x.cod_edocto_fiscal "
               "and (coalesce(trim(x.cnpj_licenca), '') = '' or c.cnpj_licenca = "
               "x.cnpj_licenca)");
}

// True for a document when at least one of its child rows has a message. The coalesce makes a null
// message count as empty.
const QString kTemLog = QStringLiteral("bool_or(coalesce(c.des_log_msg, '') <> '')");

// One list's aggregates per document (Agregados over the child rows c), grouped by its key.
QString ListaPorDocumento(const char* Nome, const QString& Agregados, const char* Tabela,
                          bool ComSistema, const QString& Documentos, const char* Cadastro = "") {
    // The inner join leaves out documents without rows in this list; the outer query brings them
    // back through JuncaoLista. Cadastro goes between the join and the where, so it must be a
    // complete join clause, and it drops child rows that have no match in the register.
    return QStringLiteral("%1 as (select %2, %3 from tab_edocto_fiscal x join %4 c on (")
               .arg(QLatin1String(Nome), ColunasChave("x"), Agregados, QLatin1String(Tabela)) +
           JuncaoFilho(ComSistema) + QStringLiteral(")") + QLatin1String(Cadastro) + Documentos +
           QStringLiteral(" group by ") + ColunasChave("x") + QStringLiteral(")");
}

// The document's row of a list's aggregates.
QString JuncaoLista(const char* Nome) {
    // The subquery is grouped by these same seven columns, so it gives at most one row per
    // document and joining several lists does not multiply rows.
    QStringList j;
    for (const char* c : kColunasChave)
        j << QStringLiteral("%1.%2 = x.%2").arg(QLatin1String(Nome), QLatin1String(c));
    return QStringLiteral(" left join %1 on (").arg(QLatin1String(Nome)) +
           j.join(QStringLiteral(" and ")) + QStringLiteral(")");
}

// Each list is aggregated before the lists meet. A document with 3 items and 2 import rows gets
// n_itens 3 and n_imp 2; joining the raw tables first would count 6 for both.
QString SqlResumos(const QString& Contribuinte, const QString& Licenca) {
    const QString documentos = Documentos(Contribuinte, Licenca);
    // One pass over the item table serves two lists: all items, and those of activity 9. With no
    // item of activity 9 the filtered count is 0 but the filtered bool_or is null, hence the
    // coalesce to false.
    QString itens = QStringLiteral(
                        "count(*) as n, count(*) filter (where c.cod_ftipo_ativ_item = 9) as "
                        "n_servicos, ") +
                    kTemLog + QStringLiteral(" as log, coalesce(") + kTemLog +
                    QStringLiteral(
                        " filter (where c.cod_ftipo_ativ_item = 9), false) as "
                        "log_servicos");
    // Collects the outer select's references to the sums while the loops define them, so both
    // follow the same arrays. The prefixes i_ and s_ keep a column summed for both lists apart.
    QString somasLidas;
    for (const char* c : kColunasSomadasItens) {
        itens += QStringLiteral(", sum(c.%1) as i_%1").arg(QLatin1String(c));
        somasLidas += QStringLiteral(", it.i_%1").arg(QLatin1String(c));
    }
    for (const char* c : kColunasSomadasServicos) {
        itens += QStringLiteral(", sum(c.%1) filter (where c.cod_ftipo_ativ_item = 9) as s_%1")
                     .arg(QLatin1String(c));
        somasLidas += QStringLiteral(", it.s_%1").arg(QLatin1String(c));
    }
    // Shared by the four lists that need no sums. Every subquery names its columns n and log, and
    // the outer select renames them per list.
    const QString lista = QStringLiteral("count(*) as n, ") + kTemLog + QStringLiteral(" as log");
    return QStringLiteral("with ") +
           ListaPorDocumento("it", itens, "tab_edocto_fiscal_item", false, documentos) +
           QStringLiteral(", ") +
           ListaPorDocumento("imp", lista, "tab_edocto_fiscal_imp", true, documentos) +
           QStringLiteral(", ") +
           ListaPorDocumento("pr", lista, "tab_edocto_fiscal_proc_ref", true, documentos,
                             " join tab_fprocesso_ref r on (r.cod_fcontribuinte = "
                             "c.cod_fcontribuinte and r.idt_processo_ref = c.idt_processo_ref)") +
           QStringLiteral(", ") +
           ListaPorDocumento("inf", lista, "tab_edocto_fiscal_inf_compl", false, documentos,
                             " join tab_informacao_fiscal r on (r.cod_fcontribuinte = "
                             "c.cod_fcontribuinte and r.cod_informacao_fiscal = "
                             "c.cod_informacao_fiscal and r.dta_vigencia_if = c.dta_vigencia_if)") +
           QStringLiteral(", ") +
           ListaPorDocumento("aj", lista, "tab_edocto_fiscal_aj_icms", true, documentos,
                             " join tab_fproduto r on (r.cod_fcontribuinte = c.cod_fcontribuinte "
                             "and r.cod_ftipo_ativ_item = c.cod_ftipo_ativ_item and "
                             "r.cod_fproduto = c.cod_fproduto)") +
           QStringLiteral(" select ") + ColunasChave("x") +
           QStringLiteral(
               ", it.n as n_itens, it.n_servicos, it.log as log_itens, it.log_servicos, imp.n "
               "as n_imp, imp.log as log_imp, pr.n as n_pr, pr.log as log_pr, inf.n as n_inf, "
               "inf.log as log_inf, aj.n as n_aj, aj.log as log_aj") +
           somasLidas + QStringLiteral(" from tab_edocto_fiscal x") + JuncaoLista("it") +
           JuncaoLista("imp") + JuncaoLista("pr") + JuncaoLista("inf") + JuncaoLista("aj") +
           documentos;
}

}  // namespace

TEDoctoFiscalResumido::TEDoctoFiscalResumido(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TEDoctoFiscal(ConexaoServidor, parent) {}

// The separator keeps neighbouring values from running together: "1" and "23" give a different key
// from "12" and "3". The summary query and the validation list must both carry the seven columns
// for their keys to meet.
QString TEDoctoFiscalResumido::Chave(TClientDataSet& Linha) {
    QStringList partes;
    for (const char* c : kColunasChave)
        partes << Linha.FieldByName(QLatin1String(c))->AsString();
    return partes.join(QChar(0x1f));
}

QString TEDoctoFiscalResumido::SQLResumos(const QString& Contribuinte, const QString& Licenca) {
    return SqlResumos(Contribuinte, Licenca);
}

std::vector<TEstatisticasCarga::TTabelaMes> TEDoctoFiscalResumido::TabelasResumidas() {
    // Each table by the staged document's key and tenant, and what else the summaries and the
    // list join or filter it by.
    QStringList chave;
    for (const char* c : kColunasChave)
        chave << QLatin1String(c);
    // Added apart from kColunasChave because the joins compare the tenant under a rule of their
    // own and Chave leaves it out.
    chave << QStringLiteral("cnpj_licenca");
    return {{QStringLiteral("tab_edocto_fiscal"),
             chave + QStringList{QStringLiteral("flg_status_integracao"),
                                 QStringLiteral("dta_docto_fiscal")}},
            {QStringLiteral("tab_edocto_fiscal_item"),
             chave + QStringList{QStringLiteral("cod_edocto_fiscal_item"),
                                 QStringLiteral("cod_ftipo_ativ_item")}},
            {QStringLiteral("tab_edocto_fiscal_imp"), chave},
            {QStringLiteral("tab_edocto_fiscal_proc_ref"),
             chave + QStringList{QStringLiteral("idt_processo_ref")}},
            {QStringLiteral("tab_edocto_fiscal_inf_compl"),
             chave + QStringList{QStringLiteral("cod_informacao_fiscal")}},
            {QStringLiteral("tab_edocto_fiscal_aj_icms"),
             chave + QStringList{QStringLiteral("cod_fproduto")}}};
}

QHash<QString, TResumoListasEDocto> TEDoctoFiscalResumido::LerResumos(TConexaoServidor& Conexao,
                                                                      const QString& Contribuinte,
                                                                      const QString& Licenca) {
    TClientDataSet ds;
    Conexao.AbrirSQL(SqlResumos(Contribuinte, Licenca), ds);
    QHash<QString, TResumoListasEDocto> resumos;
    // Reads the row ds currently stands on. For a document without rows in a list, the left join
    // delivers both fields as null.
    const auto lista = [&ds](R& Resumo, R::TLista Lista, const char* Linhas, const char* Log) {
        Resumo.Linhas[Lista] = int(ds.FieldByName(QLatin1String(Linhas))->AsInteger());
        Resumo.ComLog[Lista] = ds.FieldByName(QLatin1String(Log))->AsBoolean();
    };
    // The sums' fields, in the order of the summary's columns.
    std::array<const TField*, kColunasSomadasItens.size()> somasItens{};
    // The fields are looked up by name once, before the loop, and the same pointers are then read
    // on every row. They belong to ds, so they must not outlive it.
    for (std::size_t i = 0; i < somasItens.size(); ++i)
        somasItens[i] =
            ds.FieldByName(QStringLiteral("i_") + QLatin1String(kColunasSomadasItens[i]));
    std::array<const TField*, kColunasSomadasServicos.size()> somasServicos{};
    for (std::size_t i = 0; i < somasServicos.size(); ++i)
        somasServicos[i] =
            ds.FieldByName(QStringLiteral("s_") + QLatin1String(kColunasSomadasServicos[i]));
    for (ds.First(); !ds.Eof(); ds.Next()) {
        R r;
        lista(r, R::lsItens, "n_itens", "log_itens");
        lista(r, R::lsItensServico, "n_servicos", "log_servicos");
        lista(r, R::lsImportacoes, "n_imp", "log_imp");
        lista(r, R::lsProcessos, "n_pr", "log_pr");
        lista(r, R::lsInformacoes, "n_inf", "log_inf");
        lista(r, R::lsAjustes, "n_aj", "log_aj");
        for (std::size_t i = 0; i < somasItens.size(); ++i)
            r.SomasItens[i] = somasItens[i]->AsCurrency();
        for (std::size_t i = 0; i < somasServicos.size(); ++i)
            r.SomasServicos[i] = somasServicos[i]->AsCurrency();
        // One summary is kept per key; a second row with an equal key would replace the first.
        resumos.insert(Chave(ds), r);
    }
    return resumos;
}

void TEDoctoFiscalResumido::ProcessarFilhos() {
    const TResumoListasEDocto* resumo = ResumoListas();
    // A deletion takes the full path even with a summary, because the reasoning below covers only
    // rows that stay as they are.
    if (resumo == nullptr || FTipoOperacao == toExclusao) {
        TEDoctoFiscal::ProcessarFilhos();
        return;
    }
    // The lists would hold their rows as read, none changed: their write writes nothing and
    // only refuses an items list below its minimum.
    const auto minimo = [](TListaFilhos* Lista, int Linhas) {
        // A minimum of 0 turns the check off. With a minimum of 1, a count of 0 throws and a count
        // of 1 passes.
        if (Lista->NumMinItens() > 0 && Linhas < Lista->NumMinItens())
            throw EVorstalAlert(QStringLiteral("O Número Mínimo de Itens é (") +
                                QString::number(Lista->NumMinItens()) + QStringLiteral(")!"));
    };
    // The document type picks which count matters. A type 0 document with 4 items, none of
    // activity 9, is checked with 0, while a type 2 document with the same rows is checked with 4.
    // Types outside these two groups have no minimum checked here.
    const qint64 tipo = EDoctoFiscalLog::TextoParaInteiro(flg_docto_fiscal());
    if (tipo == 0 || tipo == 1 || tipo == 6)
        minimo(ListaEDoctoFiscalItemServico(), resumo->Linhas[R::lsItensServico]);
    if (tipo == 2 || tipo == 3)
        minimo(ListaEDoctoFiscalItem(), resumo->Linhas[R::lsItens]);
}
