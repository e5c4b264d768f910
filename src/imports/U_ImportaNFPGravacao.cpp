// The ECF day file import: storing what the layouts read.
#include <QCoreApplication>
#include <QRegularExpression>
#include <algorithm>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_ECF.h"
#include "U_ErroServidor.h"
#include "U_Estabelecimento.h"
#include "U_Field.h"
#include "U_ImportaNFP.h"
#include "U_ImportaNFPCampo.h"
#include "U_LayOutNFPE01.h"
#include "U_LayOutNFPE02.h"
#include "U_LayOutNFPE12.h"
#include "U_LayOutNFPE13.h"
#include "U_LayOutNFPE14.h"
#include "U_LayOutNFPE15.h"
#include "U_LayOutNFPItemGravacao.h"
#include "U_MovtoECF.h"
#include "U_ReducaoZ.h"
#include "U_VorstalException.h"

namespace {

// Goes into COD_FSISTEMA of the establishments, reductions and items stored here. GravarE01 does
// not set it on the units.
const QString kSistemaNFP = QStringLiteral("NFPAULISTA");

// A missing field and a null one both give 0, so callers cannot tell them from a stored zero.
// GravarE12 therefore counts only coupon numbers from 1 up.
qint64 InteiroNFP(const TClientDataSet* ds, const char* Campo) {
    const TField* f = ds->FindField(QString::fromLatin1(Campo));
    return f == nullptr || f->IsNull() ? 0 : f->AsInteger();
}

// Missing or null gives a null QDate, for which isValid() is false. GravarE15 tests that before it
// writes the coupon date.
QDate DataNFP(const TClientDataSet* ds, const char* Campo) {
    const TField* f = ds->FindField(QString::fromLatin1(Campo));
    return f == nullptr || f->IsNull() ? QDate() : f->AsDate();
}

// A money text of the layouts ("12345,67"); blank is 0.
Currency MoedaNFP(const TClientDataSet* ds, const char* Campo) {
    // The text must already carry its decimal comma, which the layouts' import hooks put there.
    // Blank is caught first so that FromString never gets an empty text.
    const QString t = CampoNFP(ds, Campo).trimmed();
    return t.isEmpty() ? Currency() : Currency::FromString(t);
}

// The last row of a layout: the record "current" when the day is stored.
bool UltimaLinhaNFP(TClientDataSet* ds) {
    // Moves the dataset's cursor, so a caller must read the fields right after a true result and
    // must not call this on a dataset it is looping over.
    if (ds->RecordCount() == 0)
        return false;
    ds->Last();
    return true;
}

// Fixed-width texts keep their trailing blanks; the stored value does not.
QString SemBrancosNFP(const QString& t) {
    // Cuts from the right only: "AB 12   " becomes "AB 12", and leading or inner blanks stay,
    // unlike with trimmed(). A text of blanks alone ends up empty.
    qsizetype n = t.size();
    while (n > 0 && t[n - 1].isSpace())
        --n;
    return t.left(n);
}

// Shared set-up of the objects stored one by one in GravarE01, GravarE02 and GravarE12, to be run
// before Incluir(). The object is told not to control a transaction because Gravar opens and ends
// a single one around all the steps.
void PrepararObjetoNFP(TClasseNegocio* o, const QString& Licenca) {
    o->SetFlgIntegracao(true);
    o->SetFlgControlaTransacao(false);
    o->Setcnpj_licenca(Licenca);
}

// One E14 row held in memory, so that GravarE15 can reach an item's coupon by index instead of
// moving the E14 cursor for each item.
struct TCupomNFP {
    qint64 Numero = 0;
    QDate Data;
    QString Comprador;
    QString NomeComprador;
};

}  // namespace

// Event handlers that run here do so in the middle of Gravar, with its transaction open, so they
// must not start another storing run or end that transaction. Without an application object the
// call does nothing.
void TImportaNFP::PassoGravacao() {
    // The window repaints between the steps.
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

// Turns a failed Incluir() into an entry on the layout that owns the row, and the caller's loop
// goes on with the next row. The second message exists only on EVorstalException; other exceptions
// pass an empty one. Linha is 0 when the source line is unknown.
void TImportaNFP::RegistrarRecusa(TLayoutBase* Layout, TClasseNegocio* Objeto,
                                  const std::exception& e, int Linha) {
    const auto* v = dynamic_cast<const EVorstalException*>(&e);
    Layout->TratarErro(Objeto, MensagemExcecao(e), v ? v->Message2 : QString(), Linha);
}

// Stores the day in one transaction, in the order units, establishments, reductions, coupon items.
// A refused unit, establishment or reduction is handled inside its step and does not stop the run;
// an exception that leaves a step undoes everything and gives false. True is returned only after
// the commit has gone through.
bool TImportaNFP::Gravar() {
    TConexaoServidor* c = FConexaoServidor;
    bool concluido = false;
    try {
        // Runs before the transaction starts, so a failure here reaches the handler with nothing
        // to roll back, which is why the handler asks InTransaction() first.
        ConferirContribuinteDaLicenca(c, FContribuinte);
        const TDateTime dataLog = TDateTime::FromQDate(DataLog());
        // These four layouts receive the refusals or the item rows of this run, so they are
        // prepared before the first step. E13, E14 and E15 serve the steps only as sources of
        // rows.
        for (TLayoutBase* l :
             std::initializer_list<TLayoutBase*>{FLayOutNFPE01.get(), FLayOutNFPE02.get(),
                                                 FLayOutNFPE12.get(), FLayOutItemGravacao.get()}) {
            l->SetDataFimMesCompetencia(dataLog);
            l->Setcnpj_licenca(fcnpj_licenca);
            l->NovaExecucao();
        }
        c->StartTransaction();
        Progresso(QStringLiteral("Gravação"), -1);
        PassoGravacao();
        GravarE01();
        Progresso(QStringLiteral("Gravação"), 20);
        PassoGravacao();
        GravarE02();
        Progresso(QStringLiteral("Gravação"), 40);
        PassoGravacao();
        GravarE12();
        Progresso(QStringLiteral("Gravação"), 60);
        PassoGravacao();
        GravarE15();
        Progresso(QStringLiteral("Gravação"), 80);
        PassoGravacao();
        // Has to come after the last item was handed over by GravarE15 and before the commit, so
        // that a failure in it still rolls the whole day back.
        FLayOutItemGravacao->ConfirmarGravacao();
        if (c->InTransaction())
            c->CommitTransaction();
        concluido = true;
    } catch (const std::exception& e) {
        // The rollback has its own handler because a second exception thrown here would skip the
        // log entry below and leave Gravar without a result.
        try {
            if (c->InTransaction())
                c->RollBackTransaction();
        } catch (...) {
            // The connection is gone: nothing is left to undo.
        }
        GravarLog(tlErro, QStringLiteral("[TImportaNFP] Gravação desfeita: ") + MensagemExcecao(e),
                  true);
    }
    Progresso(QStringLiteral("()"), 0);
    return concluido;
}

// Stores each E01 row whose unit is not yet in tab_fecf for this taxpayer and establishment. Only
// Incluir() is guarded by the row's own handler: an error in the existence query leaves the method
// and makes Gravar undo the day.
void TImportaNFP::GravarE01() {
    TClientDataSet* ds = FLayOutNFPE01->DataSetLayOut();
    TClientDataSet* e02 = FLayOutNFPE02->DataSetLayOut();
    // The registration date is not in E01, so it comes from the last E02 row and goes to each unit
    // stored here. Without E02 rows it is a null date.
    const QDate registro = UltimaLinhaNFP(e02) ? DataNFP(e02, "DTA_REGISTRO") : QDate();
    int i = 0;
    for (ds->First(); !ds->Eof(); ds->Next(), ++i) {
        // FLinhasE01 runs parallel to the dataset rows: entry i is the file line of row i. The
        // counter moves in the loop header, so the continue below cannot put the two out of step.
        const int linha = i < int(FLinhasE01.size()) ? FLinhasE01[std::size_t(i)] : 0;
        const QString estabelecimento = CampoNFP(ds, "COD_FESTABELECIMENTO").trimmed();
        // "007" becomes 7, the form used both in the query and in the stored unit. A text that is
        // not a number gives 0.
        const qint64 numero = CampoNFP(ds, "COD_FECF").trimmed().toLongLong();
        // A unit already registered is left as it is.
        if (FConexaoServidor->ExecSQLExiste(
                QStringLiteral("SELECT 1 FROM tab_fecf WHERE cod_fcontribuinte = ") +
                TConexaoServidor::Texto(FContribuinte) +
                QStringLiteral(" and cod_festabelecimento = ") +
                TConexaoServidor::Texto(estabelecimento) + QStringLiteral(" and cod_fecf = ") +
                QString::number(numero)))
            continue;
        // The holder owns the object for one pass of the loop; the cast pointer below only borrows
        // it and must not be kept beyond the pass.
        auto objeto = TLayoutBase::CriarObjetoNegocio(&TECF::staticMetaObject, FConexaoServidor);
        auto* ecf = qobject_cast<TECF*>(objeto.get());
        PrepararObjetoNFP(ecf, fcnpj_licenca);
        ecf->num_fab_ecf = SemBrancosNFP(CampoNFP(ds, "NUM_FAB_ECF"));
        ecf->modelo_ecf = SemBrancosNFP(CampoNFP(ds, "MODELO_ECF"));
        ecf->cod_fecf = numero;
        ecf->cod_festabelecimento = estabelecimento;
        ecf->cod_fcfop = 5102;
        ecf->cod_fcontribuinte = FContribuinte;
        ecf->dta_registro = TDateTime::FromQDate(registro);
        ecf->cod_fmodelo = QStringLiteral("2D");
        ecf->flg_ativo = QStringLiteral("S");
        try {
            ecf->Incluir();
        } catch (const std::exception& e) {
            RegistrarRecusa(FLayOutNFPE01.get(), ecf, e, linha);
        }
    }
}

// Works like GravarE01 with the E02 rows: look for the key, skip if found, otherwise fill and
// include. The loop starts with First() because GravarE01 has left this dataset's cursor on its
// last row.
void TImportaNFP::GravarE02() {
    TClientDataSet* ds = FLayOutNFPE02->DataSetLayOut();
    int i = 0;
    for (ds->First(); !ds->Eof(); ds->Next(), ++i) {
        const int linha = i < int(FLinhasE02.size()) ? FLinhasE02[std::size_t(i)] : 0;
        const QString codigo = CampoNFP(ds, "COD_FESTABELECIMENTO").trimmed();
        // A registered establishment is left as it is: the file holds only a few of its data.
        if (FConexaoServidor->ExecSQLExiste(
                QStringLiteral("SELECT 1 FROM tab_festabelecimento WHERE cod_fcontribuinte = ") +
                TConexaoServidor::Texto(FContribuinte) +
                QStringLiteral(" and cod_festabelecimento = ") + TConexaoServidor::Texto(codigo)))
            continue;
        auto objeto =
            TLayoutBase::CriarObjetoNegocio(&TEstabelecimento::staticMetaObject, FConexaoServidor);
        auto* est = qobject_cast<TEstabelecimento*>(objeto.get());
        PrepararObjetoNFP(est, fcnpj_licenca);
        est->cod_fcontribuinte = FContribuinte;
        est->cod_festabelecimento = codigo;
        est->num_ie_estabelecimento = SemBrancosNFP(CampoNFP(ds, "NUM_IE_ESTABELECIMENTO"));
        est->nom_estabelecimento = SemBrancosNFP(CampoNFP(ds, "NOM_ESTABELECIMENTO"));
        est->cod_fsistema = kSistemaNFP;
        try {
            est->Incluir();
        } catch (const std::exception& e) {
            RegistrarRecusa(FLayOutNFPE02.get(), est, e, linha);
        }
    }
}

// Builds one reduction per E12 row from four layouts: its own counters and gross value, the E13
// totalizers with the same NUM_CRZ, the grand total of E02 and, if needed, the lowest coupon
// number of E14.
void TImportaNFP::GravarE12() {
    TClientDataSet* ds = FLayOutNFPE12->DataSetLayOut();
    TClientDataSet* e13 = FLayOutNFPE13->DataSetLayOut();
    TClientDataSet* e14 = FLayOutNFPE14->DataSetLayOut();
    TClientDataSet* e02 = FLayOutNFPE02->DataSetLayOut();
    const Currency gtFinal = UltimaLinhaNFP(e02) ? MoedaNFP(e02, "VLR_GT_FIN") : Currency();
    // The first coupon of a unit without an earlier reduction: the lowest of the file.
    qint64 menorCOO = 0;
    // Zero means none found yet, so numbers below 1 are passed over. Coupons 0, 152, 150 and 151
    // give 150.
    for (e14->First(); !e14->Eof(); e14->Next()) {
        const qint64 coo = InteiroNFP(e14, "NR_SEQ_OPER");
        if (coo >= 1 && (menorCOO == 0 || coo < menorCOO))
            menorCOO = coo;
    }
    const QString estabelecimento = ValorE01("COD_FESTABELECIMENTO");
    const qint64 numeroECF = NumeroECF();
    // The rates are read from decimal text, so they do not start out as inexact binary fractions.
    // The products are summed as Currency and turned into double only when assigned.
    const Currency aliquota7 = Currency::FromString(QStringLiteral("0,07"));
    const Currency aliquota12 = Currency::FromString(QStringLiteral("0,12"));
    const Currency aliquota18 = Currency::FromString(QStringLiteral("0,18"));
    const Currency aliquota25 = Currency::FromString(QStringLiteral("0,25"));
    int i = 0;
    for (ds->First(); !ds->Eof(); ds->Next(), ++i) {
        const int linha = i < int(FLinhasE12.size()) ? FLinhasE12[std::size_t(i)] : 0;
        auto objeto = TClasseNegocio::Novo<TReducaoZ>(FConexaoServidor);
        TReducaoZ* z = objeto.get();
        PrepararObjetoNFP(z, fcnpj_licenca);
        // Must be set before the totalizers are read, since the inner loop selects E13 rows by
        // this number.
        z->num_crz = InteiroNFP(ds, "NUM_CRZ");
        z->num_coo_fin = InteiroNFP(ds, "NUM_COO_FIN");
        z->num_cro = InteiroNFP(ds, "NUM_CRO");
        z->dta_reducaoz = DataNFP(ds, "DTA_REDUCAOZ");
        const Currency bruto = MoedaNFP(ds, "VLR_BRUTO");
        z->vlr_bruto = bruto.ToDouble();
        z->cod_fcontribuinte = FContribuinte;
        z->cod_festabelecimento = estabelecimento;
        z->vlr_gt_fin = gtFinal.ToDouble();
        // The opening grand total is the final one less the gross value of this reduction:
        // 12345,67 with a gross of 345,67 gives 12000,00.
        z->vlr_gt_ini = (gtFinal - bruto).ToDouble();
        // The totalizers of this reduction; a later row overwrites what an earlier one set.
        Currency icms7, icms12, icms18, icms25, st, isento, cancelado;
        // E13 is read from the start again for each reduction. It is a separate dataset, so the
        // cursor of the outer loop stays where it is.
        for (e13->First(); !e13->Eof(); e13->Next()) {
            if (InteiroNFP(e13, "NUM_CRZ") != z->num_crz)
                continue;
            const QString t = CampoNFP(e13, "TIPO_TOT");
            const Currency valor = MoedaNFP(e13, "TOTALIZADOR");
            // Characters 3 to 5 hold the letter T and the whole part of the rate: "01T1800" gives
            // "T18", whatever the two leading digits are.
            const QString aliquota = t.mid(2, 3);
            if (aliquota == QLatin1String("T07"))
                icms7 = valor;
            if (aliquota == QLatin1String("T12"))
                icms12 = valor;
            if (aliquota == QLatin1String("T18"))
                icms18 = valor;
            if (aliquota == QLatin1String("T25"))
                icms25 = valor;
            if (t.startsWith(u'F') && t.mid(1, 1) != QLatin1String("S"))
                st = valor;
            if (t.startsWith(u'I') && t.mid(1, 1) != QLatin1String("S"))
                isento = valor;
            if (t.left(5) == QLatin1String("Can-T"))
                cancelado = valor;
        }
        z->vlr_icms_7 = icms7.ToDouble();
        z->vlr_icms_12 = icms12.ToDouble();
        z->vlr_icms_18 = icms18.ToDouble();
        z->vlr_icms_25 = icms25.ToDouble();
        z->vlr_icms_st = st.ToDouble();
        z->vlr_icms_isento = isento.ToDouble();
        z->vlr_cancelado = cancelado.ToDouble();
        // Cancelled values are kept apart and do not enter this sum, while substitution and exempt
        // ones do. The tax below uses just the four taxed bases: 1000,00 at 18 % and 100,00 at 7 %
        // give 187,00.
        z->vlr_contabil = (icms7 + icms12 + icms18 + icms25 + st + isento).ToDouble();
        z->vlr_imposto =
            (aliquota7 * icms7 + aliquota12 * icms12 + aliquota18 * icms18 + aliquota25 * icms25)
                .ToDouble();
        z->num_ecf = numeroECF;
        const qint64 anterior = PegaCOOINI();
        // With an earlier final number of 120 the reduction starts at 121. With none it starts at
        // the lowest coupon of the file, and at 1 when the file has no coupon number.
        z->num_coo_ini = anterior > 0 ? anterior + 1 : (menorCOO > 0 ? menorCOO : 1);
        z->cod_fsistema = kSistemaNFP;
        try {
            z->Incluir();
        } catch (const std::exception& e) {
            RegistrarRecusa(FLayOutNFPE12.get(), z, e, linha);
        }
    }
}

// Writes the coupon items through FLayOutItemGravacao, one row at a time. Everything shared is
// collected first: the coupons by number, the products by bar code and the item numbers; the loop
// then only combines them with each E15 row. Without items it returns before any query.
void TImportaNFP::GravarE15() {
    TClientDataSet* itens = FLayOutNFPE15->DataSetLayOut();
    const int total = itens->RecordCount();
    if (total == 0)
        return;
    // The coupons in file order, and the first of each number.
    std::vector<TCupomNFP> cupons;
    // Holds positions rather than pointers because the vector is still growing and may move its
    // elements. Pointers are taken only in the item loop, when it no longer changes.
    QHash<qint64, std::size_t> cupomDoNumero;
    TClientDataSet* e14 = FLayOutNFPE14->DataSetLayOut();
    for (e14->First(); !e14->Eof(); e14->Next()) {
        TCupomNFP c;
        c.Numero = InteiroNFP(e14, "NR_SEQ_OPER");
        c.Data = DataNFP(e14, "DTA_MOVTO_ECF");
        c.Comprador = SemBrancosNFP(CampoNFP(e14, "COD_FPARTICIPANTE"));
        c.NomeComprador = SemBrancosNFP(CampoNFP(e14, "NOM_PARTICIPANTE"));
        if (!cupomDoNumero.contains(c.Numero))
            cupomDoNumero.insert(c.Numero, cupons.size());
        cupons.push_back(c);
    }
    QStringList codBarras;
    codBarras.reserve(total);
    for (itens->First(); !itens->Eof(); itens->Next())
        codBarras << CampoNFP(itens, "PR_CBARRA");
    // All bar codes are looked up together before the loop. The result is keyed by ChaveCodBarra,
    // so reads must pass the code through that function too.
    const QHash<QString, TProduto> produtos = LocalizarProdutos(codBarras);
    // One item number of SEQ_FMOVTO_ECF per item, drawn in one statement.
    std::vector<qint64> numeros;
    {
        TClientDataSet seq;
        FConexaoServidor->AbrirSQL(
            QStringLiteral("SELECT nextval('seq_fmovto_ecf') AS num FROM generate_series(1, ") +
                QString::number(total) + QLatin1Char(')'),
            seq);
        numeros.reserve(std::size_t(total));
        for (seq.First(); !seq.Eof(); seq.Next())
            numeros.push_back(seq.Fields(0)->AsInteger());
        // The item loop uses numeros[k] without a bounds check, so the count must match exactly.
        // Throwing here makes Gravar undo the day.
        if (int(numeros.size()) != total)
            throw EVorstalError(QStringLiteral(
                "[TImportaNFP] Não foi possível obter a numeração dos itens dos cupons."));
    }
    const QString estabelecimento = ValorE01("COD_FESTABELECIMENTO");
    const qint64 numeroECF = NumeroECF();
    TClientDataSet* ds = FLayOutItemGravacao->DataSetLayOut();
    // An empty text leaves the field of the new row unset instead of storing an empty string.
    const auto texto = [ds](const char* campo, const QString& valor) {
        if (!valor.isEmpty())
            ds->FieldByName(QString::fromLatin1(campo))->SetAsString(valor);
    };
    const auto numero = [ds, itens](const char* campo) {
        ds->FieldByName(QString::fromLatin1(campo))
            ->SetAsFloat(itens->FieldByName(QString::fromLatin1(campo))->AsFloat());
    };
    int i = 0;
    for (itens->First(); !itens->Eof(); itens->Next(), ++i) {
        const std::size_t k = std::size_t(i);
        const int linha = k < FLinhasE15.size() ? FLinhasE15[k] : 0;
        const qint64 coo = InteiroNFP(itens, "NR_SEQ_OPER");
        const TCupomNFP* cupom = nullptr;
        // The coupon is found by its number. Failing that, the number of coupons read before the
        // item is used: 3 points to cupons[2], the one just before it. That count must not exceed
        // the E14 rows, as the index is not checked. With neither, the item goes on without date
        // or buyer.
        if (const auto it = cupomDoNumero.constFind(coo); it != cupomDoNumero.constEnd())
            cupom = &cupons[it.value()];
        else if (k < FCuponsAntesDoItem.size() && FCuponsAntesDoItem[k] > 0)
            cupom = &cupons[std::size_t(FCuponsAntesDoItem[k] - 1)];
        const QString codBarra = CampoNFP(itens, "PR_CBARRA");
        FCodProd = codBarra;
        // An unknown bar code gives a default TProduto, and the item is still handed over, without
        // the activity type when the product code is empty.
        const TProduto produto = produtos.value(ChaveCodBarra(codBarra));
        // The dataset holds just the current item, so GravarLinhaDoDataSet below finds a single
        // posted row.
        ds->EmptyDataSet();
        ds->Append();
        texto("COD_FCONTRIBUINTE", FContribuinte);
        texto("COD_FESTABELECIMENTO", estabelecimento);
        ds->FieldByName(QStringLiteral("NUM_ECF"))->SetAsInteger(numeroECF);
        if (cupom != nullptr && cupom->Data.isValid())
            ds->FieldByName(QStringLiteral("DTA_MOVTO_ECF"))->SetAsDate(cupom->Data);
        texto("NR_SEQ_OPER", QString::number(coo));
        ds->FieldByName(QStringLiteral("NUM_FMOVTO_ECF"))->SetAsInteger(numeros[k]);
        texto("COD_FPRODUTO", produto.Codigo);
        if (!produto.Codigo.isEmpty())
            ds->FieldByName(QStringLiteral("COD_FTIPO_ATIV_ITEM"))
                ->SetAsInteger(produto.TipoAtivItem);
        texto("COD_FBARRAS", SemBrancosNFP(CampoNFP(itens, "COD_FBARRAS")));
        texto("PR_CBARRA", SemBrancosNFP(codBarra));
        texto("UND_MVTO_ECF", SemBrancosNFP(CampoNFP(itens, "UND_MVTO_ECF")));
        for (const char* campo :
             {"QTD_ITEM", "VLR_ITEM", "VLR_DESCONTO", "VLR_ACRESCIMO", "QTD_CANCELADO",
              "VLR_CANCELADO", "VLR_BC_ICMS", "VLR_BC_PIS", "VLR_BC_COFINS"})
            numero(campo);
        texto("COD_FNCM", produto.NCM);
        // The item's partial totalizer: "nnTaaaa" (ICMS at aa,aa %, the printer's n-th such
        // totalizer) or "Fn", "In", "Nn" (substitution, exempt, not taxed). The others (ISSQN,
        // non-fiscal operations) carry no ICMS.
        const QString totalizador = CampoNFP(itens, "COD_TOT_PARCIAL").trimmed();
        static const QRegularExpression kTributado(QStringLiteral("^(\\d{2})T(\\d{4})$"));
        static const QRegularExpression kOutro(QStringLiteral("^([FIN])(\\d)$"));
        if (const auto t = kTributado.match(totalizador); t.hasMatch()) {
            texto("FLG_IND_TRIB", QStringLiteral("T"));
            ds->FieldByName(QStringLiteral("NUM_TOT_ECF"))->SetAsInteger(t.captured(1).toInt());
            // The four digits are hundredths of a percent: "01T1800" gives indicator T, totalizer
            // 1 and rate 18.0. "F1" takes the other branch, with indicator F, totalizer 1 and no
            // rate.
            ds->FieldByName(QStringLiteral("ALQ_ICMS"))->SetAsFloat(t.captured(2).toInt() / 100.0);
        } else if (const auto o = kOutro.match(totalizador); o.hasMatch()) {
            texto("FLG_IND_TRIB", o.captured(1));
            ds->FieldByName(QStringLiteral("NUM_TOT_ECF"))->SetAsInteger(o.captured(2).toInt());
        }
        if (cupom != nullptr) {
            texto("COD_FPARTICIPANTE", cupom->Comprador);
            texto("NOM_PARTICIPANTE", cupom->NomeComprador);
        }
        texto("COD_FSISTEMA", kSistemaNFP);
        texto("CNPJ_LICENCA", fcnpj_licenca);
        ds->Post();
        FLayOutItemGravacao->GravarLinhaDoDataSet(linha);
    }
}
