/*
 * Reads the ICMS split of a taxpayer's staged items once, keeps it in memory by document and
 * copies it into the items being booked. Ler parses one row per document into FPartes, together
 * with a text of row versions. For each document, CargaVersoes then supplies a load that reads
 * those versions again, and Aplicar uses up its result. The order is therefore Ler, CargaVersoes,
 * the running of that load, Aplicar. Both reads build the version text from the same expression,
 * which is what makes them comparable.
 */
#include "U_PartesIcmsEncenadas.h"

#include <QStringList>
#include <utility>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DoctoFiscal.h"
#include "U_EDoctoFiscal.h"
#include "U_EDoctoFiscalChave.h"
#include "U_Field.h"
#include "U_FiltroLicenca.h"
#include "U_InstrucaoMontada.h"
#include "U_ListaFilhos.h"
#include "U_OutrasIcmsItem.h"
#include "U_PartesCapaEncenadas.h"

namespace {

// These columns have the same name on both sides of the join. The document number is added
// separately in SQL, because the staged table calls it cod_edocto_fiscal and the parts call it
// cod_fdocto_fiscal.
const char* const kChaveDocumento[] = {"cod_fcontribuinte", "cod_festabelecimento",
                                       "flg_docto_fiscal",  "cod_fparticipante",
                                       "cod_fsistema",      "chv_escrita"};

// The row versions of the staged header e and of its items, in item order: any change to one
// of them, an item added or removed, gives another text.
QString Versoes() {
    // In PostgreSQL, xmin is the transaction that wrote the row version, so an update changes it.
    // A header at 900 with items at 901 and 905 gives "900:901,905". Without items, coalesce gives
    // "900:", where a null would wipe out the whole text. The enclosing query must name the header
    // e.
    return QStringLiteral(
        "e.xmin::text || ':' || coalesce((select string_agg(x.xmin::text, ',' order by "
        "x.cod_edocto_fiscal_item) from tab_edocto_fiscal_item x where x.cod_fcontribuinte = "
        "e.cod_fcontribuinte and x.cod_festabelecimento = e.cod_festabelecimento and "
        "x.flg_docto_fiscal = e.flg_docto_fiscal and x.cod_fparticipante = e.cod_fparticipante "
        "and x.chv_escrita = e.chv_escrita and x.cod_edocto_fiscal = e.cod_edocto_fiscal and "
        "x.cnpj_licenca is not distinct from e.cnpj_licenca), '')");
}

}  // namespace

// The separator keeps neighbouring parts from running together: without it, establishment "1" with
// kind "26" and establishment "12" with kind "6" would share a key.
QString TPartesIcmsEncenadas::Chave(const QString& Estabelecimento, const QString& Tipo,
                                    qint64 Documento) {
    return Estabelecimento + QChar(0x1f) + Tipo + QChar(0x1f) + QString::number(Documento);
}

QString TPartesIcmsEncenadas::SQL(const QString& Contribuinte, const QString& Licenca) {
    // The alias d here must be the one handed to OutrasIcmsItem::Partes below. The tenant is
    // filtered twice, on d for the items and on e for the joined header.
    const QString condicao = QStringLiteral("d.cod_fcontribuinte = ") +
                             TConexaoServidor::Texto(Contribuinte) +
                             FiltroLicenca(Licenca, QStringLiteral("d"));
    QStringList chave, juncao;
    for (const char* c : kChaveDocumento) {
        chave << QStringLiteral("p.") + QLatin1String(c);
        juncao << QStringLiteral("e.%1 = p.%1").arg(QLatin1String(c));
    }
    chave << QStringLiteral("p.cod_fdocto_fiscal");
    juncao << QStringLiteral("e.cod_edocto_fiscal = p.cod_fdocto_fiscal");
    // The run's rows are its documents, not its items; the amounts go as the server writes them.
    // The versions come from the same statement as the parts: what the parts were worked out
    // from.
    return QStringLiteral(
               "select p.cod_festabelecimento, p.flg_docto_fiscal, p.cod_fdocto_fiscal, p.partes, "
               "%1 as versoes from (select %2, string_agg(concat_ws(' ', "
               "p.cod_fdocto_fiscal_item, p.vlr_icms_isentos, p.vlr_icms_outros), ';') as partes "
               "from (%3) p group by %2) p join tab_edocto_fiscal e on %4%5")
        .arg(Versoes(), chave.join(QStringLiteral(", ")),
             OutrasIcmsItem::Partes(condicao, QStringLiteral("d"), PartesCapaEncenadas::Fontes()),
             juncao.join(QStringLiteral(" and ")), FiltroLicenca(Licenca, QStringLiteral("e")));
}

void TPartesIcmsEncenadas::Ler(TConexaoServidor& Conexao, const QString& Contribuinte,
                               const QString& Licenca) {
    // Emptied before the query, so that a failed read leaves no parts from an earlier taxpayer or
    // tenant.
    Limpar();
    const QString sql = SQL(Contribuinte, Licenca);
    TClientDataSet linhas;
    Conexao.AbrirSQL(sql, linhas);
    const TField* estabelecimento = linhas.FieldByName(QStringLiteral("cod_festabelecimento"));
    const TField* tipo = linhas.FieldByName(QStringLiteral("flg_docto_fiscal"));
    const TField* documento = linhas.FieldByName(QStringLiteral("cod_fdocto_fiscal"));
    const TField* partes = linhas.FieldByName(QStringLiteral("partes"));
    const TField* versoes = linhas.FieldByName(QStringLiteral("versoes"));
    for (linhas.First(); !linhas.Eof(); linhas.Next()) {
        TDocumento d;
        d.Versoes = versoes->AsString();
        // A text such as "3 10.50 0.00;4 0.00 25.00" gives items 3 and 4, each with its exempt
        // part followed by the rest.
        const QStringList textos = partes->AsString().split(QLatin1Char(';'), Qt::SkipEmptyParts);
        d.Itens.reserve(textos.size());
        for (const QString& texto : textos) {
            const QStringList campos = texto.split(QLatin1Char(' '));
            bool ok[3] = {false, false, false};
            TParte p;
            // concat_ws leaves nulls out, so an item with a null amount arrives as fewer than
            // three words and is dropped. Its document then fails the item counts in Aplicar and
            // is not reported as fully split.
            if (campos.size() == 3) {
                p.Item = campos.at(0).toLongLong(&ok[0]);
                p.Isentos = campos.at(1).toDouble(&ok[1]);
                p.Outros = campos.at(2).toDouble(&ok[2]);
            }
            if (ok[0] && ok[1] && ok[2])
                d.Itens << p;
        }
        FPartes.insert(
            Chave(estabelecimento->AsString(), tipo->AsString(), documento->AsLargeInt()),
            std::move(d));
    }
}

void TPartesIcmsEncenadas::Limpar() {
    FPartes.clear();
    FVersoesLidas.reset();
}

TCargaSQL TPartesIcmsEncenadas::CargaVersoes(const TEDoctoFiscal& Documento) {
    // The load is built over the dataset held here, so it has to run before Aplicar takes that
    // dataset away, and before Limpar or another CargaVersoes drops it.
    FVersoesLidas = std::make_shared<TClientDataSet>();
    TInstrucaoMontada instrucao;
    instrucao.Sql(QStringLiteral("select ") + Versoes() +
                  QStringLiteral(" as versoes from tab_edocto_fiscal e where"));
    EDoctoFiscalChave::Filtro(instrucao, &Documento, QStringLiteral("e"),
                              EDoctoFiscalChave::TFiltroChave::ComSistema);
    return TCargaSQL::Abrindo(instrucao.Instrucao(), *FVersoesLidas);
}

bool TPartesIcmsEncenadas::Aplicar(const TEDoctoFiscal& Origem, TDoctoFiscal& Destino) {
    // Taken out of the member at once, so on every way out the versions serve one call only. A
    // second Aplicar without a new CargaVersoes returns false.
    const std::shared_ptr<TClientDataSet> lidas = std::exchange(FVersoesLidas, nullptr);
    const auto partes = FPartes.constFind(
        Chave(Origem.cod_festabelecimento, Origem.flg_docto_fiscal(), Origem.cod_edocto_fiscal));
    if (partes == FPartes.cend() || Destino.ListaDoctoFiscalItem() == nullptr)
        return false;
    TClientDataSet& itens = *Destino.ListaDoctoFiscalItem()->DataSetControle();
    TField* numero = itens.FindField(QStringLiteral("cod_fdocto_fiscal_item"));
    TField* isentos = itens.FindField(QStringLiteral("vlr_icms_isentos"));
    TField* outros = itens.FindField(QStringLiteral("vlr_icms_outros"));
    if (numero == nullptr || isentos == nullptr || outros == nullptr)
        return false;
    int repartidos = 0;
    for (itens.First(); !itens.Eof(); itens.Next()) {
        const qint64 item = numero->AsLargeInt();
        for (const TParte& p : partes->Itens) {
            if (p.Item != item)
                continue;
            itens.Edit();
            isentos->SetAsFloat(p.Isentos);
            outros->SetAsFloat(p.Outros);
            itens.Post();
            ++repartidos;
            break;
        }
    }
    // The amounts written above stay in the items even when the result is false; the result only
    // tells whether they can stand for the insert's own split.
    itens.First();
    if (!lidas || !lidas->Active() || lidas->RecordCount() != 1 || lidas->FieldCount() < 1)
        return false;
    lidas->First();
    const bool mesmasLinhas = lidas->Fields(0)->AsString() == partes->Versoes;
    // Both counts are needed. Three items with two parts, or two items with three parts, give 2
    // against 3 and return false.
    return mesmasLinhas && repartidos == itens.RecordCount() && repartidos == partes->Itens.size();
}
