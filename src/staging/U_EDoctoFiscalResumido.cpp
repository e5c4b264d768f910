#include "U_EDoctoFiscalResumido.h"

#include <QStringList>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_EDoctoFiscalLog.h"
#include "U_Field.h"
#include "U_FiltroLicenca.h"
#include "U_VorstalException.h"

namespace {

using R = TResumoListasEDocto;

const char* const kColunasChave[] = {"cod_fcontribuinte", "cod_festabelecimento", "cod_fsistema",
                                     "cod_fparticipante", "flg_docto_fiscal",     "chv_escrita",
                                     "cod_edocto_fiscal"};

// The child rows (alias c) of the document d as a list of the document reads them: by its key
// columns (the source system only for some lists) and, when the document has one, its tenant.
// An empty text of the document matches nothing, as its read filters by a null.
QString JuncaoFilho(bool ComSistema) {
    QString j;
    for (const char* c : {"cod_fcontribuinte", "cod_festabelecimento", "cod_fparticipante",
                          "flg_docto_fiscal", "cod_fsistema"}) {
        if (!ComSistema && QLatin1String(c) == QLatin1String("cod_fsistema"))
            continue;
        j += QStringLiteral("c.%1 = nullif(d.%1, '') and ").arg(QLatin1String(c));
    }
    return j + QStringLiteral(
                   "c.chv_escrita = d.chv_escrita and c.cod_edocto_fiscal = d.cod_edocto_fiscal "
                   "and (coalesce(trim(d.cnpj_licenca), '') = '' or c.cnpj_licenca = "
                   "d.cnpj_licenca)");
}

const QString kTemLog = QStringLiteral("bool_or(coalesce(c.des_log_msg, '') <> '')");

// One list's rows per document: their count and whether one carries a log message.
QString ListaPorDocumento(const char* Nome, const char* Tabela, bool ComSistema,
                          const char* Cadastro = "") {
    return QStringLiteral(", %1 as (select d.id, count(*) as n, %2 as log from d join %3 c on (")
               .arg(QLatin1String(Nome), kTemLog, QLatin1String(Tabela)) +
           JuncaoFilho(ComSistema) + QStringLiteral(")") + QLatin1String(Cadastro) +
           QStringLiteral(" group by d.id)");
}

QString SqlResumos(const QString& Contribuinte, const QString& Licenca) {
    QString somas;
    for (const char* c : kColunasSomadasItens)
        somas += QStringLiteral(", sum(c.%1) as i_%1").arg(QLatin1String(c));
    for (const char* c : kColunasSomadasServicos)
        somas += QStringLiteral(", sum(c.%1) filter (where c.cod_ftipo_ativ_item = 9) as s_%1")
                     .arg(QLatin1String(c));
    QString colunas, chaves;
    for (const char* c : kColunasChave) {
        colunas += QStringLiteral("x.%1, ").arg(QLatin1String(c));
        chaves += QStringLiteral("d.%1, ").arg(QLatin1String(c));
    }
    QString somasLidas;
    for (const char* c : kColunasSomadasItens)
        somasLidas += QStringLiteral(", it.i_%1").arg(QLatin1String(c));
    for (const char* c : kColunasSomadasServicos)
        somasLidas += QStringLiteral(", it.s_%1").arg(QLatin1String(c));
    return QStringLiteral("with d as (select ") + colunas +
           QStringLiteral(
               "x.cnpj_licenca, row_number() over () as id from tab_edocto_fiscal x where "
               "x.cod_fcontribuinte = ") +
           TConexaoServidor::Texto(Contribuinte) + FiltroLicenca(Licenca, QStringLiteral("x")) +
           QStringLiteral(
               "), it as (select d.id, count(*) as n, count(*) filter (where "
               "c.cod_ftipo_ativ_item = 9) as n_servicos, ") +
           kTemLog + QStringLiteral(" as log, coalesce(") + kTemLog +
           QStringLiteral(" filter (where c.cod_ftipo_ativ_item = 9), false) as log_servicos") +
           somas + QStringLiteral(" from d join tab_edocto_fiscal_item c on (") +
           JuncaoFilho(false) + QStringLiteral(") group by d.id)") +
           ListaPorDocumento("imp", "tab_edocto_fiscal_imp", true) +
           ListaPorDocumento("pr", "tab_edocto_fiscal_proc_ref", true,
                             " join tab_fprocesso_ref r on (r.cod_fcontribuinte = "
                             "c.cod_fcontribuinte and r.idt_processo_ref = c.idt_processo_ref)") +
           ListaPorDocumento("inf", "tab_edocto_fiscal_inf_compl", false,
                             " join tab_informacao_fiscal r on (r.cod_fcontribuinte = "
                             "c.cod_fcontribuinte and r.cod_informacao_fiscal = "
                             "c.cod_informacao_fiscal and r.dta_vigencia_if = c.dta_vigencia_if)") +
           ListaPorDocumento("aj", "tab_edocto_fiscal_aj_icms", true,
                             " join tab_fproduto r on (r.cod_fcontribuinte = c.cod_fcontribuinte "
                             "and r.cod_ftipo_ativ_item = c.cod_ftipo_ativ_item and "
                             "r.cod_fproduto = c.cod_fproduto)") +
           QStringLiteral(" select ") + chaves +
           QStringLiteral(
               "it.n as n_itens, it.n_servicos, it.log as log_itens, it.log_servicos, imp.n as "
               "n_imp, imp.log as log_imp, pr.n as n_pr, pr.log as log_pr, inf.n as n_inf, "
               "inf.log as log_inf, aj.n as n_aj, aj.log as log_aj") +
           somasLidas +
           QStringLiteral(
               " from d left join it on (it.id = d.id) left join imp on (imp.id = d.id) left "
               "join pr on (pr.id = d.id) left join inf on (inf.id = d.id) left join aj on "
               "(aj.id = d.id)");
}

}  // namespace

TEDoctoFiscalResumido::TEDoctoFiscalResumido(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TEDoctoFiscal(ConexaoServidor, parent) {}

QString TEDoctoFiscalResumido::Chave(TClientDataSet& Linha) {
    QStringList partes;
    for (const char* c : kColunasChave)
        partes << Linha.FieldByName(QLatin1String(c))->AsString();
    return partes.join(QChar(0x1f));
}

QHash<QString, TResumoListasEDocto> TEDoctoFiscalResumido::LerResumos(TConexaoServidor& Conexao,
                                                                      const QString& Contribuinte,
                                                                      const QString& Licenca) {
    TClientDataSet ds;
    Conexao.AbrirSQL(SqlResumos(Contribuinte, Licenca), ds);
    QHash<QString, TResumoListasEDocto> resumos;
    const auto lista = [&ds](R& Resumo, R::TLista Lista, const char* Linhas, const char* Log) {
        Resumo.Linhas[Lista] = int(ds.FieldByName(QLatin1String(Linhas))->AsInteger());
        Resumo.ComLog[Lista] = ds.FieldByName(QLatin1String(Log))->AsBoolean();
    };
    for (ds.First(); !ds.Eof(); ds.Next()) {
        R r;
        lista(r, R::lsItens, "n_itens", "log_itens");
        lista(r, R::lsItensServico, "n_servicos", "log_servicos");
        lista(r, R::lsImportacoes, "n_imp", "log_imp");
        lista(r, R::lsProcessos, "n_pr", "log_pr");
        lista(r, R::lsInformacoes, "n_inf", "log_inf");
        lista(r, R::lsAjustes, "n_aj", "log_aj");
        for (const char* c : kColunasSomadasItens)
            r.SomasItens.insert(
                QLatin1String(c),
                ds.FieldByName(QStringLiteral("i_") + QLatin1String(c))->AsCurrency());
        for (const char* c : kColunasSomadasServicos)
            r.SomasServicos.insert(
                QLatin1String(c),
                ds.FieldByName(QStringLiteral("s_") + QLatin1String(c))->AsCurrency());
        resumos.insert(Chave(ds), r);
    }
    return resumos;
}

void TEDoctoFiscalResumido::ProcessarFilhos() {
    const TResumoListasEDocto* resumo = ResumoListas();
    if (resumo == nullptr || FTipoOperacao == toExclusao) {
        TEDoctoFiscal::ProcessarFilhos();
        return;
    }
    // The lists would hold their rows as read, none changed: their write writes nothing and
    // only refuses an items list below its minimum.
    const auto minimo = [](TListaFilhos* Lista, int Linhas) {
        if (Lista->NumMinItens() > 0 && Linhas < Lista->NumMinItens())
            throw EVorstalAlert(QStringLiteral("O Número Mínimo de Itens é (") +
                                QString::number(Lista->NumMinItens()) + QStringLiteral(")!"));
    };
    const qint64 tipo = EDoctoFiscalLog::TextoParaInteiro(flg_docto_fiscal());
    if (tipo == 0 || tipo == 1 || tipo == 6)
        minimo(ListaEDoctoFiscalItemServico(), resumo->Linhas[R::lsItensServico]);
    if (tipo == 2 || tipo == 3)
        minimo(ListaEDoctoFiscalItem(), resumo->Linhas[R::lsItens]);
}
