/*
 * Generates daily summary maps from the imported coupon sales and deletes the maps of a period. A
 * header query yields rows by day; Gerar walks them, and GravarMapa turns each row into one TMRCAB
 * with its rate lines and inserts it. Each day is one transaction, so a failure undoes that day
 * and leaves the days already committed. A map opens with the closing grand total of the unit's
 * latest map, so the days of a unit have to be generated in order. FMapa is the single map object
 * reused for all rows of a run.
 */
#include "U_MapaResumo.h"

#include <QList>
#include <QSet>
#include <QStringList>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_ErroServidor.h"
#include "U_Espera.h"
#include "U_Field.h"
#include "U_FuncoesBasicas.h"
#include "U_ListaFilhos.h"
#include "U_MR_CAB.h"
#include "U_PesquisaTabelaCodigo.h"
#include "U_VorstalException.h"

namespace {

const QString kErroApagarMapa = QStringLiteral("Erro ao excluir mapa resumo.");

// Builds a date literal that does not depend on the session's date format: 5 March 2024 becomes
// date '2024-03-05'.
QString DataGeracaoSQL(const QDate& Data) {
    return QStringLiteral("date '") + Data.toString(Qt::ISODate) + QLatin1Char('\'');
}

// An amount through the two-decimal form "########0.00" (halves away from zero).
double DuasCasas(const TField* Campo) {
    // For example, 2.125 becomes 2.13 and -2.125 becomes -2.13.
    return FuncoesBasicas::arredondar_por_ecf(Campo->AsFloat(), 9, 2).ToDouble();
}

// Uses FindField rather than FieldByName, so a column absent from the query reads as empty text,
// just like a null one.
QString TextoGeracao(const TClientDataSet& ds, const char* Campo) {
    const TField* f = ds.FindField(QString::fromLatin1(Campo));
    return f != nullptr && !f->IsNull() ? f->AsString() : QString();
}

// Absent and null columns both read as 0, which Gerar takes to mean that the row carries no unit
// number.
qint64 InteiroGeracao(const TClientDataSet& ds, const char* Campo) {
    const TField* f = ds.FindField(QString::fromLatin1(Campo));
    return f != nullptr && !f->IsNull() ? f->AsLargeInt() : 0;
}

}  // namespace

TMapaResumo::TMapaResumo(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseBasicaConexao(ConexaoServidor, parent) {}

// FMapa is still set here only when a generation ended in an exception, since Gerar releases it on
// success.
TMapaResumo::~TMapaResumo() {
    if (FMapa != nullptr)
        TLiberarClasseNegocio()(FMapa);
}

// Stops at the first blank field, so the order of the tests decides which message the user sees.
// Only presence is tested, apart from month 0: day, month and year are not checked for range, and
// an ECF of 0 passes because it stands for all units.
void TMapaResumo::EfetuarValidacaoPesquisa(const QString& Estabelecimento, const QString& ECF,
                                           const QString& DiaInicial, const QString& DiaFinal,
                                           const QString& Mes, const QString& Ano) {
    if (Estabelecimento.trimmed().isEmpty())
        throw EVorstalDBAlert(QStringLiteral("Estabelecimento não informado!"));
    if (Mes.trimmed() == QLatin1String("0") || Mes.trimmed().isEmpty())
        throw EVorstalDBAlert(QStringLiteral("Mês não informado!"));
    if (Ano.trimmed().isEmpty())
        throw EVorstalDBAlert(QStringLiteral("Ano não informado!"));
    if (DiaInicial.trimmed().isEmpty())
        throw EVorstalDBAlert(QStringLiteral("Dia Inicial não informado!"));
    if (DiaFinal.trimmed().isEmpty())
        throw EVorstalDBAlert(QStringLiteral("Dia Final não informado!"));
    if (ECF.trimmed().isEmpty())
        throw EVorstalDBAlert(QStringLiteral("ECF não informado!"));
}

// Deletes the maps of a taxpayer between two dates, both included, together with their rate lines.
// Estabelecimento may hold several codes separated by commas, and an ECF of 0 or less leaves the
// unit out of the filter. If the caller already has a transaction open, the deletion joins it, and
// commit and rollback are left to the caller.
void TMapaResumo::ApagarMapa(const QString& Contribuinte, const QString& Estabelecimento,
                             const QDate& DataInicial, const QDate& DataFinal, qint64 ECF) {
    QStringList estabelecimentos;
    // Blank pieces are dropped and the others trimmed, so "01, 02," gives the two codes 01 and 02.
    for (const QString& codigo : Estabelecimento.split(QLatin1Char(',')))
        if (!codigo.trimmed().isEmpty())
            estabelecimentos << codigo.trimmed();
    // The same filter serves both deletes. Its column names have no alias, yet inside the subquery
    // they resolve to tab_mr_cab c, the innermost table, and not to the outer tab_mr_det d.
    QString filtro = QStringLiteral(" where dta_movimento between ") + DataGeracaoSQL(DataInicial) +
                     QStringLiteral(" and ") + DataGeracaoSQL(DataFinal) +
                     QStringLiteral(" and cod_fcontribuinte = ") +
                     TConexaoServidor::Texto(Contribuinte) + QStringLiteral(" and ") +
                     PesquisaTabelaCodigo::CodigoNaLista(QStringLiteral("cod_festabelecimento"),
                                                         estabelecimentos);
    if (ECF > 0)
        filtro += QStringLiteral(" and num_ecf = ") + QString::number(ECF);
    // The rate lines of the maps being deleted, by their header's key.
    const QString linhas =
        QStringLiteral("delete from tab_mr_det d where exists (select 1 from tab_mr_cab c") +
        filtro +
        QStringLiteral(
            " and c.cod_fcontribuinte = d.cod_fcontribuinte and c.cod_festabelecimento = "
            "d.cod_festabelecimento and c.num_id = d.num_id)");
    const bool propria = !FConexaoServidor->InTransaction();
    try {
        if (propria)
            FConexaoServidor->StartTransaction();
        // The rate lines must go first: they are found through their headers, and once the headers
        // were deleted the subquery would match nothing.
        FConexaoServidor->ExecutarSQL(linhas);
        FConexaoServidor->ExecutarSQL(QStringLiteral("delete from tab_mr_cab") + filtro);
        if (propria)
            FConexaoServidor->CommitTransaction();
    } catch (const std::exception& e) {
        GravarLog(tlErro, kErroApagarMapa + QLatin1Char(' ') + MensagemExcecao(e), true);
        // InTransaction is asked again because StartTransaction itself may have been what failed,
        // leaving nothing to roll back.
        if (propria && FConexaoServidor->InTransaction())
            FConexaoServidor->RollBackTransaction();
        throw EVorstalError(kErroApagarMapa, MensagemExcecao(e));
    }
}

// Lists the establishments with sales in the period as codes joined by commas, the form ApagarMapa
// splits again. A period without sales gives an empty string.
QString TMapaResumo::RetornaEstabelecimentos(const QString& Contribuinte, const QDate& DataInicial,
                                             const QDate& DataFinal) {
    try {
        TClientDataSet ds;
        FConexaoServidor->AbrirSQL(QStringLiteral("select distinct v.COD_FESTABELECIMENTO from (") +
                                       MontarSQLViewVendas(Contribuinte, QString(), DataInicial,
                                                           DataFinal, QStringLiteral("CAB")) +
                                       QStringLiteral(") v order by 1"),
                                   ds);
        QStringList codigos;
        for (ds.First(); !ds.Eof(); ds.Next())
            codigos << ds.Fields(0)->AsString();
        return codigos.join(QLatin1Char(','));
    } catch (const std::exception&) {
        throw EVorstalError(QStringLiteral("Ocorreu um erro na busca dos estabelecimentos"));
    }
}

// Supplies what the next map of a unit continues from: the closing grand total and the CRZ plus
// one. A latest map with 1500.00 and CRZ 41 gives 1500.00 and 42. A unit without maps keeps the
// initial values of TCamposMRAnterior.
TMapaResumo::TCamposMRAnterior TMapaResumo::RetornaCamposMRAnterior(const QString& Contribuinte,
                                                                    const QString& Estabelecimento,
                                                                    qint64 NUM_ECF) {
    TCamposMRAnterior r;
    try {
        TClientDataSet ds;
        // The latest map is the one with the highest operation sequence, and num_id settles a tie.
        // Nulls go last so that a map without a sequence is not taken for the latest while
        // numbered ones exist.
        FConexaoServidor->AbrirSQL(
            QStringLiteral("select coalesce(vlr_gt_final, 0) as vlr_gt_final, "
                           "coalesce(num_cont_crz, 0) + 1 as proximo_crz from tab_mr_cab where "
                           "cod_fcontribuinte = ") +
                TConexaoServidor::Texto(Contribuinte) +
                QStringLiteral(" and cod_festabelecimento = ") +
                TConexaoServidor::Texto(Estabelecimento) + QStringLiteral(" and num_ecf = ") +
                QString::number(NUM_ECF) +
                QStringLiteral(" order by num_seq_operacao desc nulls last, num_id desc limit 1"),
            ds);
        if (!ds.IsEmpty()) {
            r.VlrGTFinal = Currency::FromDouble(ds.Fields(0)->AsFloat());
            r.ProximoCRZ = ds.Fields(1)->AsLargeInt();
        }
    } catch (const std::exception&) {
        throw EVorstalError(
            QStringLiteral("Ocorreu um erro na busca dos campos do mapa anterior."));
    }
    return r;
}

// Finds the lowest and highest coupon number of a unit on one day.
TMapaResumo::TCupomVendas TMapaResumo::RetornaCupomVendas(const QString& Contribuinte,
                                                          const QString& Estabelecimento,
                                                          qint64 NUM_ECF, const QDate& Data) {
    TCupomVendas r;
    try {
        // The coupon number is stored as text and compared as a number, because as text "100"
        // would sort before "99". A number that converts to null counts as 0 and can therefore
        // become the lowest.
        const QString numero =
            QStringLiteral("coalesce(") +
            PesquisaTabelaCodigo::CodigoTextoComoNumero(QStringLiteral("nr_seq_oper")) +
            QStringLiteral(", 0)");
        TClientDataSet ds;
        // The outer coalesce covers a day without movement, where min and max over no rows are
        // null: both ends then come back as 0.
        FConexaoServidor->AbrirSQL(
            QStringLiteral("select coalesce(min(") + numero +
                QStringLiteral("), 0) as inicial, coalesce(max(") + numero +
                QStringLiteral("), 0) as final from tab_fmovto_ecf where cod_fcontribuinte = ") +
                TConexaoServidor::Texto(Contribuinte) +
                QStringLiteral(" and cod_festabelecimento = ") +
                TConexaoServidor::Texto(Estabelecimento) + QStringLiteral(" and num_ecf = ") +
                QString::number(NUM_ECF) + QStringLiteral(" and dta_movto_ecf = ") +
                DataGeracaoSQL(Data) + FiltroLicencaItens(QString()),
            ds);
        if (!ds.IsEmpty()) {
            r.Inicial = ds.Fields(0)->AsLargeInt();
            r.Final = ds.Fields(1)->AsLargeInt();
        }
    } catch (const std::exception&) {
        throw EVorstalError(
            QStringLiteral("Ocorreu um erro na busca do dos campos do mapa anterior."));
    }
    return r;
}

// Counts coupons, not items: a coupon with three cancelled items counts once. The join leaves out
// movements whose establishment is not registered for the taxpayer.
qint64 TMapaResumo::RetornaQtdeCancelados(const QString& Contribuinte,
                                          const QString& Estabelecimento, qint64 NUM_ECF,
                                          const QDate& Data) {
    try {
        TClientDataSet ds;
        // count(distinct) skips nulls, so the coalesce makes items without a coupon number count,
        // all together, as one coupon.
        FConexaoServidor->AbrirSQL(
            QStringLiteral("select count(distinct coalesce(me.nr_seq_oper, '')) from "
                           "tab_fmovto_ecf me inner join tab_festabelecimento est on "
                           "est.cod_fcontribuinte = me.cod_fcontribuinte and "
                           "est.cod_festabelecimento = me.cod_festabelecimento where "
                           "me.cod_fcontribuinte = ") +
                TConexaoServidor::Texto(Contribuinte) +
                QStringLiteral(" and me.cod_festabelecimento = ") +
                TConexaoServidor::Texto(Estabelecimento) + QStringLiteral(" and me.num_ecf = ") +
                QString::number(NUM_ECF) + QStringLiteral(" and me.dta_movto_ecf = ") +
                DataGeracaoSQL(Data) + FiltroLicencaItens(QStringLiteral("me")) +
                QStringLiteral(" and me.vlr_cancelado > 0"),
            ds);
        return ds.IsEmpty() ? 0 : ds.Fields(0)->AsLargeInt();
    } catch (const std::exception&) {
        throw EVorstalError(
            QStringLiteral("Ocorreu um erro na busca do dos campos do mapa anterior."));
    }
}

// Adds maps without deleting those that already exist for the period; RegerarMapaResumo is the
// variant that replaces them.
bool TMapaResumo::GravarMapaResumoNovo(const QString& Contribuinte, const QString& Estabelecimento,
                                       const QDate& DataInicial, const QDate& DataFinal,
                                       qint64 ECF) {
    return Gerar(Contribuinte, Estabelecimento, DataInicial, DataFinal, ECF, false);
}

bool TMapaResumo::RegerarMapaResumo(const QString& Contribuinte, const QString& Estabelecimento,
                                    const QDate& DataInicial, const QDate& DataFinal, qint64 ECF) {
    return Gerar(Contribuinte, Estabelecimento, DataInicial, DataFinal, ECF, true);
}

// Walks the header rows day by day, with an inner loop that consumes all rows of one date inside
// one transaction. Rows of the same date must be adjacent in the query result, or the day would be
// split into several transactions and, when replacing, its later part would delete maps written by
// the earlier one. Returns true even when there were no rows; failures come only as exceptions.
bool TMapaResumo::Gerar(const QString& Contribuinte, const QString& Estabelecimento,
                        const QDate& DataInicial, const QDate& DataFinal, qint64 ECF,
                        bool Substituir) {
    // A map object left over from a run that threw is reused instead of creating another.
    // release() hands ownership to this object, which has to free it.
    if (FMapa == nullptr)
        FMapa = TClasseNegocio::Novo<TMRCAB>(FConexaoServidor).release();
    TClientDataSet cabecalho;
    FConexaoServidor->AbrirSQL(
        MontarSQLCabecalho(Contribuinte, Estabelecimento, DataInicial, DataFinal, ECF), cabecalho);
    cabecalho.First();
    while (!cabecalho.Eof()) {
        const QDate dia = cabecalho.FieldByName(QStringLiteral("DATA"))->AsDateTime().date();
        QString flag;
        // A transaction opened by the caller is reused; it then spans all days, and this method
        // neither commits nor rolls it back.
        const bool propria = !FConexaoServidor->InTransaction();
        try {
            if (propria)
                FConexaoServidor->StartTransaction();
            // All deletions of the day come before the first insert. The old maps must be gone
            // when GravarMapa reads the previous grand total and the next sequence, and a deletion
            // made between inserts could remove a map just written.
            if (Substituir) {
                // The day's maps of the unit, and of each ERP number its rows carry.
                QSet<QString> apagados;
                const int inicio = cabecalho.RecNo();
                for (; !cabecalho.Eof() &&
                       cabecalho.FieldByName(QStringLiteral("DATA"))->AsDateTime().date() == dia;
                     cabecalho.Next()) {
                    const QString estab = TextoGeracao(cabecalho, "COD_FESTABELECIMENTO");
                    // ECF 0: every unit of the establishment, as the generation covers them.
                    QList<qint64> unidades{ECF > 0 ? ECF : 0};
                    // The row's own number can differ from the requested one, and maps are stored
                    // under the row's number. With ECF 5 requested and a row carrying 12, the maps
                    // of both 5 and 12 are deleted.
                    const qint64 daLinha = InteiroGeracao(cabecalho, "NUM_ECF");
                    if (ECF > 0 && daLinha > 0)
                        unidades << daLinha;
                    for (qint64 ecf : unidades) {
                        // Several rows can share an establishment and unit, so the key, such as
                        // "01/12", keeps the same delete from running twice.
                        const QString chave = estab + QLatin1Char('/') + QString::number(ecf);
                        if (apagados.contains(chave))
                            continue;
                        apagados.insert(chave);
                        ApagarMapa(Contribuinte, estab, dia, dia, ecf);
                    }
                }
                // The deletion pass moved the cursor past the day, so it returns to the day's
                // first row for the writing pass.
                cabecalho.SetRecNo(inicio);
            }
            // This loop also advances the outer one: it ends on the first row of the next day or
            // at the end of the data.
            for (; !cabecalho.Eof() &&
                   cabecalho.FieldByName(QStringLiteral("DATA"))->AsDateTime().date() == dia;
                 cabecalho.Next()) {
                // Kept outside the try block so that the error message can name the row being
                // written. It is still empty if the deletion failed.
                flag = TextoGeracao(cabecalho, "FLG_TRIBUTACAO");
                GravarMapa(Contribuinte, cabecalho);
            }
            if (propria)
                FConexaoServidor->CommitTransaction();
        } catch (const std::exception& e) {
            if (propria && FConexaoServidor->InTransaction())
                FConexaoServidor->RollBackTransaction();
            throw EVorstalError(
                QStringLiteral("Erro na geração do Mapa Resumo Emergencial do "
                               "dia %1 (mapa de tributação \"%2\"): %3")
                    .arg(dia.toString(QStringLiteral("dd/MM/yyyy")), flag, MensagemExcecao(e)),
                MensagemExcecao(e));
        }
        Espera::Pausar(1);
    }
    TLiberarClasseNegocio()(FMapa);
    FMapa = nullptr;
    return true;
}

// Writes one map from the current header row: first the numbers that depend on stored data, then
// the header fields, then the rate lines, and last the insert. It expects Gerar to have created
// FMapa and opened the transaction.
void TMapaResumo::GravarMapa(const QString& Contribuinte, TClientDataSet& Cabecalho) {
    TMRCAB* m = FMapa;
    const QString estab = TextoGeracao(Cabecalho, "COD_FESTABELECIMENTO");
    const qint64 numEcf = InteiroGeracao(Cabecalho, "NUM_ECF");
    const QDate dia = Cabecalho.FieldByName(QStringLiteral("DATA"))->AsDateTime().date();

    // Sequence, identifier and previous totals are read before the insert, because afterwards this
    // map would itself be the unit's latest. The reads use the connection that writes, so they
    // also see maps inserted earlier in the same transaction.
    const qint64 sequencia = m->PegarProximoNR_SEQ_OPER(Contribuinte, estab, numEcf);
    const qint64 id = m->PegarProximoSequencial();
    const TCamposMRAnterior anterior = RetornaCamposMRAnterior(Contribuinte, estab, numEcf);
    const TCupomVendas cupons = RetornaCupomVendas(Contribuinte, estab, numEcf, dia);

    m->SetFlgIntegracao(true);
    // The day's transaction is the generator's.
    m->SetFlgControlaTransacao(false);
    m->Setcnpj_licenca(Licenca);
    m->cod_fcontribuinte = Contribuinte;
    m->cod_festabelecimento = estab;
    m->cod_fsistema = TextoGeracao(Cabecalho, "COD_FSISTEMA");
    m->num_ecf = numEcf;
    m->num_funcao = InteiroGeracao(Cabecalho, "NUM_FUNCAO_PDV");
    m->dta_movimento = dia;
    m->flg_ind_equipamento = InteiroGeracao(Cabecalho, "FLG_IND_EQUIPAMENTO");
    m->num_fab_equipamento = TextoGeracao(Cabecalho, "NUM_FAB_EQUIPAMENTO");
    m->modelo_ecf = TextoGeracao(Cabecalho, "MODELO_ECF");
    m->lj_associacao = TextoGeracao(Cabecalho, "LJ_ASSOCIACAO");
    // The map object still holds the previous row's values, so fields without a source in the
    // query are reset explicitly.
    m->lj_codig = 0;
    m->flg_tp_obtencao_info = 0;
    m->flg_tp_arredondamento = 0;
    m->mapa_doc_fiscal.clear();
    m->dta_exp_fiscal = QDate();
    m->num_id = id;
    m->num_seq_operacao = sequencia;
    m->num_cupom_ini = QString::number(cupons.Inicial);
    m->num_cupom_fim = QString::number(cupons.Final);
    // The reduction and CRO counters are fixed at 1 for a generated map; only the CRZ continues
    // from the previous one.
    m->num_cont_reducao = 1;
    m->num_cont_cro = 1;
    m->num_cont_crz = anterior.ProximoCRZ;
    m->num_cont_doc_canc = RetornaQtdeCancelados(Contribuinte, estab, numEcf, dia);

    const auto campo = [&Cabecalho](const char* nome) {
        return Cabecalho.FieldByName(QString::fromLatin1(nome));
    };
    const Currency gtInicial =
        FuncoesBasicas::arredondar_por_ecf(anterior.VlrGTFinal.ToDouble(), 9, 2);
    // Both amounts are rounded to two decimals before they are added, so the closing total is
    // exactly the sum of the stored parts. An opening total of 1500.00 and gross sales of 250.30
    // close at 1750.30, where the unit's next map opens.
    const Currency bruto = FuncoesBasicas::arredondar_por_ecf(campo("VLR_BRUTO")->AsFloat(), 9, 2);
    m->vlr_gt_inicial = gtInicial.ToDouble();
    m->vlr_gt_final = (bruto + gtInicial).ToDouble();
    m->vlr_tot_cancel = DuasCasas(campo("VLR_TOT_CANCEL"));
    m->vlr_tot_desconto = DuasCasas(campo("VLR_TOT_DESCONTO"));
    m->vlr_tot_acrescimo = DuasCasas(campo("VLR_TOT_ACRESCIMO"));
    m->vlr_tot_diferimento = DuasCasas(campo("VLR_TOT_DIFERIMENTO"));
    m->vlr_tot_suspensao = DuasCasas(campo("VLR_TOT_SUSPENSAO"));
    m->vlr_tot_substituto = DuasCasas(campo("VLR_TOT_SUBSTITUTO"));
    m->vlr_tot_isentas = DuasCasas(campo("VLR_TOT_ISENTAS"));
    m->vlr_tot_nao_tributado = DuasCasas(campo("VLR_TOT_NAO_TRIBUTADO"));
    m->vlr_tot_reduzida = DuasCasas(campo("VLR_TOT_REDUZIDA"));
    // Liquid and gross are passed on unrounded, unlike the totals above; TMRCAB declares that its
    // pre-validation recomputes both from the grand totals.
    m->vlr_tot_liq = campo("VLR_TOT_LIQ")->AsFloat();
    m->vlr_tot_brt = campo("VLR_BRUTO")->AsFloat();

    // The rate lines: the unit's taxed items of the day, whatever the header's flag.
    TClientDataSet detalhe;
    // The same day is passed as start and end, which limits the lines to this map's date.
    FConexaoServidor->AbrirSQL(MontarSQLDetalhe(Contribuinte, estab, numEcf, dia, dia), detalhe);
    TListaFilhos* linhas = m->ListaMRDET();
    // The list belongs to the reused map object and must be empty before this map's lines go in.
    linhas->LimparFilho();
    TClientDataSet* ds = linhas->DataSetControle();
    const auto definir = [ds](const char* nome, const QVariant& valor) {
        ds->FieldByName(QString::fromLatin1(nome))->SetValue(valor);
    };
    for (detalhe.First(); !detalhe.Eof(); detalhe.Next()) {
        // Each line is opened by IncluirFilho, filled field by field and stored by Post. The
        // identifier and sequence come from the header's variables, so the lines carry the key
        // under which SQLListarFilhos later looks for them.
        linhas->IncluirFilho();
        definir("COD_FCONTRIBUINTE", Contribuinte);
        definir("COD_FESTABELECIMENTO", TextoGeracao(detalhe, "COD_FESTABELECIMENTO"));
        definir("COD_FSISTEMA", TextoGeracao(detalhe, "COD_FSISTEMA"));
        definir("NUM_ID", id);
        definir("NUM_ECF", InteiroGeracao(detalhe, "NUM_ECF"));
        definir("NUM_SEQ_OPERACAO", sequencia);
        definir("NUM_FUNCAO", InteiroGeracao(detalhe, "NUM_FUNCAO_PDV"));
        definir("DTA_MOVIMENTO", dia);
        definir("FLG_IND_EQUIPAMENTO", InteiroGeracao(detalhe, "FLG_IND_EQUIPAMENTO"));
        definir("FLG_TP_IMPOSTO", TextoGeracao(detalhe, "FLG_TP_IMPOSTO"));
        definir("FLG_TP_TRIBUTACAO", TextoGeracao(detalhe, "FLG_TRIBUTACAO"));
        definir("ALQ_TRIBUTACAO", detalhe.FieldByName(QStringLiteral("ALQ_TRIBUTACAO"))->Value());
        definir("VLR_BASE_CALC", detalhe.FieldByName(QStringLiteral("VLR_BASE_CALC"))->Value());
        definir("VLR_TRIBUTACAO", detalhe.FieldByName(QStringLiteral("VLR_ICMS"))->Value());
        definir("VLR_LIQ_VENDIDO", detalhe.FieldByName(QStringLiteral("VLR_TOT_LIQ"))->Value());
        ds->Post();
    }
    // The sums need the complete set of lines and must be ready before the insert, whose
    // pre-validation compares the liquid value with the line bases plus the non-taxed total.
    m->CalculaSomaBases();
    m->Incluir();
    // Clears the written lines so that they do not stay attached to the map object when it is
    // reused for the next row.
    linhas->LimparFilho();
}
