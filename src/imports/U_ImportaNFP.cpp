/*
 * Reads the lines of an ECF day file into six record layouts and runs the look-ups around that
 * day: earlier Z reductions of the unit, establishments, and products by bar code. ImportarArquivo
 * empties the layouts and line lists and passes control to the base class; ProcessarLinha then
 * routes a line by its first three characters, and FinalizarImportacao judges the result. The unit
 * look-ups take establishment and printer number from the last E01 row, so a file must have been
 * read before them. They also share FContribuinte and FDataImp, and PegaCOOINI changes the latter,
 * so the order of calls matters.
 */
#include "U_ImportaNFP.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <algorithm>
#include <limits>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_ErroServidor.h"
#include "U_Field.h"
#include "U_ImportaNFPCampo.h"
#include "U_LayOutNFPE01.h"
#include "U_LayOutNFPE02.h"
#include "U_LayOutNFPE12.h"
#include "U_LayOutNFPE13.h"
#include "U_LayOutNFPE14.h"
#include "U_LayOutNFPE15.h"
#include "U_LayOutNFPItemGravacao.h"
#include "U_VorstalException.h"

namespace {

// Bar codes of one product look-up statement.
constexpr int kCodBarrasPorConsulta = 1000;

}  // namespace

TImportaNFP::TImportaNFP(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TImportaExportaBase(ConexaoServidor, parent),
      FListaDeEstabelecimento(std::make_unique<TClientDataSet>()) {
    FLayOutNFPE01 = TLayoutBase::Criar<TLayOutNFPE01>();
    FLayOutNFPE02 = TLayoutBase::Criar<TLayOutNFPE02>();
    FLayOutNFPE12 = TLayoutBase::Criar<TLayOutNFPE12>();
    FLayOutNFPE13 = TLayoutBase::Criar<TLayOutNFPE13>();
    FLayOutNFPE14 = TLayoutBase::Criar<TLayOutNFPE14>();
    FLayOutNFPE15 = TLayoutBase::Criar<TLayOutNFPE15>();
    FLayOutItemGravacao = TLayoutBase::Criar<TLayOutNFPItemGravacao>();
    // The day goes in one transaction: the Z reduction marks it as imported, so that a day left
    // half stored could not be imported again.
    FLayOutItemGravacao->SetLinhasPorTransacao(std::numeric_limits<int>::max());
}

// Defaulted here and not in the header, where the layouts are only forward declared: unique_ptr
// needs their complete types to delete them.
TImportaNFP::~TImportaNFP() = default;

// ---------------------------------------------------------------------------------------------
// The day of the file name

QString TImportaNFP::ConverterDigitoData(QChar Digito) {
    // Upper-casing first lets "f" count like "F": 'F' - 'A' + 10 = 15. A character outside A to V
    // comes back unchanged, so a "Z" fails the caller's toInt and the name is refused there.
    const QChar c = Digito.toUpper();
    if (c >= u'A' && c <= u'V')
        return QString::number(c.unicode() - u'A' + 10);
    return QString(Digito);
}

QDate TImportaNFP::DataDoNomeArquivo(const QString& Arquivo) {
    const QString fim = Arquivo.right(3);
    QDate data;
    if (fim.size() == 3) {
        bool okDia = false, okMes = false, okAno = false;
        const int dia = ConverterDigitoData(fim[0]).toInt(&okDia);
        const int mes = ConverterDigitoData(fim[1]).toInt(&okMes);
        const int ano = ConverterDigitoData(fim[2]).toInt(&okAno);
        // The century comes from today's date: in the 2000s, "F3F" gives day 15, month 3 and year
        // 2000 + 15. Three readable numbers can still be no date: "V2F" would be 31 February,
        // which QDate holds as invalid, so the check below raises for it as well.
        if (okDia && okMes && okAno && ano >= 0 && ano < 100)
            data = QDate(QDate::currentDate().year() / 100 * 100 + ano, mes, dia);
    }
    if (!data.isValid())
        throw EVorstalError(
            QStringLiteral("O nome do arquivo \"%1\" não termina com uma data válida (dia, mês e "
                           "ano do movimento).")
                .arg(QFileInfo(Arquivo).fileName()));
    return data;
}

// ---------------------------------------------------------------------------------------------
// Settings and the establishment list

void TImportaNFP::SetZQConector(TZQConector* Value) {
    // Kept as a plain pointer that the destructor does not free. The storing item layout gets the
    // same connector as the six reading layouts.
    FZQConector = Value;
    for (TLayoutBase* l : std::initializer_list<TLayoutBase*>{
             FLayOutNFPE01.get(), FLayOutNFPE02.get(), FLayOutNFPE12.get(), FLayOutNFPE13.get(),
             FLayOutNFPE14.get(), FLayOutNFPE15.get(), FLayOutItemGravacao.get()})
        l->SetZQConector(Value);
}

// An empty licence must be tested with "is null", because in SQL an equality never matches a null
// column. The alias only prefixes the column: "p" gives "p.cnpj_licenca".
QString TImportaNFP::FiltroLicenca(const QString& Alias) const {
    const QString coluna =
        Alias.isEmpty() ? QStringLiteral("cnpj_licenca") : Alias + QStringLiteral(".cnpj_licenca");
    return fcnpj_licenca.isEmpty()
               ? coluna + QStringLiteral(" is null")
               : coluna + QStringLiteral(" = ") + TConexaoServidor::Texto(fcnpj_licenca);
}

void TImportaNFP::CarregarEstabelecimentos() {
    FConexaoServidor->AbrirSQL(
        QStringLiteral("SELECT cod_festabelecimento FROM tab_festabelecimento WHERE "
                       "cod_fcontribuinte = ") +
            TConexaoServidor::Texto(FContribuinte),
        *FListaDeEstabelecimento);
}

// Needs CarregarEstabelecimentos to have run for the current taxpayer; SetContribuinte does not
// reload the list. With the list not open, only the taxpayer's own code is accepted, and that
// comparison is exact while the list's ignores case. The search moves the list's cursor, although
// the method is const.
bool TImportaNFP::EstabelecimentoValido(const QString& Estabelecimento) const {
    if (Estabelecimento == FContribuinte)
        return true;
    TClientDataSet& ds = *FListaDeEstabelecimento;
    if (!ds.Active())
        return false;
    for (ds.First(); !ds.Eof(); ds.Next())
        if (CampoNFP(&ds, "COD_FESTABELECIMENTO").compare(Estabelecimento, Qt::CaseInsensitive) ==
            0)
            return true;
    return false;
}

// ---------------------------------------------------------------------------------------------
// Reading

void TImportaNFP::Progresso(const QString& Ponto, int Percentual) {
    // Both targets are optional pointers. A negative percentage changes the text and leaves the
    // percentage where it was, as ProcessarLinha does for lines of other record types.
    if (PontoProcessamento)
        *PontoProcessamento = Ponto;
    if (PercProcessamento && Percentual >= 0)
        *PercProcessamento = QString::number(Percentual);
}

void TImportaNFP::ImportarArquivo() {
    for (TLayoutBase* l : std::initializer_list<TLayoutBase*>{
             FLayOutNFPE01.get(), FLayOutNFPE02.get(), FLayOutNFPE12.get(), FLayOutNFPE13.get(),
             FLayOutNFPE14.get(), FLayOutNFPE15.get()})
        l->DataSetLayOut()->EmptyDataSet();
    // Cleared together with the layouts, because an entry's index here is the row's index there;
    // leftovers from an earlier file would pair rows with wrong line numbers.
    FLinhasE01.clear();
    FLinhasE02.clear();
    FLinhasE12.clear();
    FLinhasE15.clear();
    FCuponsAntesDoItem.clear();
    // The day is stored under the logged taxpayer: it must be one of the logged tenant's.
    if (FConexaoServidor != nullptr)
        ConferirContribuinteDaLicenca(FConexaoServidor, FContribuinte);
    TImportaExportaBase::ImportarArquivo();
}

void TImportaNFP::ProcessarLinha(const QString& Linha, qint64 NumLinha) {
    struct TRegistro {
        const char* Tipo;
        int Percentual;
        const char* Rotulo;
    };
    // The position in this table is also the index into layouts and the case number of the switch
    // below, so the three must change together. The percentages are fixed per record type and do
    // not measure how much of the file has been read.
    static const TRegistro kRegistros[] = {{"E01", 0, "ECF"},
                                           {"E02", 20, "Estabelecimento"},
                                           {"E12", 40, "Redução Z"},
                                           {"E13", 60, "Totalizadores"},
                                           {"E14", 80, "Cupons Fiscais"},
                                           {"E15", 90, "Itens dos Cupons Fiscais"}};
    TLayoutBase* const layouts[] = {FLayOutNFPE01.get(), FLayOutNFPE02.get(), FLayOutNFPE12.get(),
                                    FLayOutNFPE13.get(), FLayOutNFPE14.get(), FLayOutNFPE15.get()};
    const QString tipo = Linha.left(3);
    const QString numero = QString::number(NumLinha);
    for (std::size_t i = 0; i < std::size(kRegistros); ++i) {
        if (tipo != QLatin1String(kRegistros[i].Tipo))
            continue;
        Progresso(QString::fromUtf8(kRegistros[i].Rotulo) + QStringLiteral(" -  Linha (") + numero +
                      QLatin1Char(')'),
                  kRegistros[i].Percentual);
        // The E14 rows before an item: its coupon when the numbers do not pair it.
        const int cupons = FLayOutNFPE14->DataSetLayOut()->RecordCount();
        layouts[i]->ImportarLinha(Linha, int(NumLinha));
        // The E01 header names the unit; the day is in the other records.
        if (i > 0)
            ContarRegistro();
        // E13 and E14 rows keep no line number. For an E15 row the coupon count is stored beside
        // its line, so both vectors grow in step: an item read after two E14 rows stores 2, which
        // makes the second coupon the nearest one above it.
        switch (i) {
            case 0:
                FLinhasE01.push_back(int(NumLinha));
                break;
            case 1:
                FLinhasE02.push_back(int(NumLinha));
                break;
            case 2:
                FLinhasE12.push_back(int(NumLinha));
                break;
            case 5:
                FLinhasE15.push_back(int(NumLinha));
                FCuponsAntesDoItem.push_back(cupons);
                break;
            default:
                break;
        }
        return;
    }
    Progresso(QStringLiteral("Importando Arquivo - Linha (") + numero + QLatin1Char(')'), -1);
}

void TImportaNFP::FinalizarImportacao() {
    TImportaExportaBase::FinalizarImportacao();
    bool lido = false;
    for (TLayoutBase* l : std::initializer_list<TLayoutBase*>{
             FLayOutNFPE01.get(), FLayOutNFPE02.get(), FLayOutNFPE12.get(), FLayOutNFPE13.get(),
             FLayOutNFPE14.get(), FLayOutNFPE15.get()})
        lido = lido || l->DataSetLayOut()->RecordCount() > 0;
    // Tells a foreign file from a day file without movement. A file holding just E01 rows passes
    // this check but reaches RecusarSemRegistros with nothing counted by ProcessarLinha.
    if (!lido)
        throw EVorstalError(QStringLiteral(
            "O arquivo não é um arquivo do movimento do ECF: não tem nenhum registro E01, E02, "
            "E12, E13, E14 ou E15."));
    RecusarSemRegistros();
    Progresso(PontoProcessamento ? *PontoProcessamento : QString(), 100);
}

// ---------------------------------------------------------------------------------------------
// Checks

QString TImportaNFP::ValorE01(const char* Campo) const {
    TClientDataSet* ds = FLayOutNFPE01->DataSetLayOut();
    if (ds->RecordCount() == 0)
        return QString();
    // The last E01 row wins when a file has several. This moves the layout's cursor, so a caller
    // walking the E01 rows must not rely on its position afterwards.
    ds->Last();
    return CampoNFP(ds, Campo).trimmed();
}

qint64 TImportaNFP::NumeroECF() const {
    // Gives 0 when there is no E01 row or the field is not a number; leading zeros vanish, so
    // "007" becomes 7.
    return ValorE01("COD_FECF").toLongLong();
}

// The key of one printer: taxpayer, establishment, printer number and licence. The number can go
// in unquoted because NumeroECF has already turned it into an integer.
QString TImportaNFP::FiltroUnidade(const QString& Alias) const {
    const QString a = Alias.isEmpty() ? QString() : Alias + QLatin1Char('.');
    return a + QStringLiteral("cod_fcontribuinte = ") + TConexaoServidor::Texto(FContribuinte) +
           QStringLiteral(" and ") + a + QStringLiteral("cod_festabelecimento = ") +
           TConexaoServidor::Texto(ValorE01("COD_FESTABELECIMENTO")) + QStringLiteral(" and ") + a +
           QStringLiteral("num_ecf = ") + QString::number(NumeroECF()) + QStringLiteral(" and ") +
           FiltroLicenca(Alias);
}

// Counts for the day in FDataImp, so it must run before PegaCOOINI moves that date, or after
// SetDataImp has restored it. A query that returns no open dataset counts as 0.
int TImportaNFP::VerificaImportacao() {
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(
        QStringLiteral("SELECT count(*) AS qtd FROM tab_freducaoz_old WHERE ") +
            FiltroUnidade(QString()) + QStringLiteral(" and dta_reducaoz = ") +
            FConexaoServidor->DataToSQL(FDataImp),
        ds);
    return ds.Active() && !ds.IsEmpty() ? int(ds.Fields(0)->AsInteger()) : 0;
}

// The day itself is excluded and the lower bound included: for 15/03/2015 the search covers
// 14/03/2014 to 14/03/2015 and takes the newest. As FDataImp moves to the day found, a second call
// searches before that day; when nothing is found the date stays unchanged.
qint64 TImportaNFP::PegaCOOINI() {
    TClientDataSet ds;
    FConexaoServidor->AbrirSQL(
        QStringLiteral("SELECT dta_reducaoz, num_coo_fin FROM tab_freducaoz_old WHERE ") +
            FiltroUnidade(QString()) + QStringLiteral(" and dta_reducaoz < ") +
            FConexaoServidor->DataToSQL(FDataImp) + QStringLiteral(" and dta_reducaoz >= ") +
            FConexaoServidor->DataToSQL(FDataImp.addDays(-366)) +
            QStringLiteral(" and num_coo_fin >= 1 ORDER BY dta_reducaoz DESC LIMIT 1"),
        ds);
    if (!ds.Active() || ds.IsEmpty())
        return 0;
    ds.First();
    FDataImp = ds.FieldByName(QStringLiteral("DTA_REDUCAOZ"))->AsDate();
    return ds.FieldByName(QStringLiteral("NUM_COO_FIN"))->AsInteger();
}

QDate TImportaNFP::DataLog() {
    return FConexaoServidor->PegarDataServidorBD();
}

// ---------------------------------------------------------------------------------------------
// Products by bar code

QString TImportaNFP::ChaveCodBarra(const QString& CodBarra) {
    const QString t = CodBarra.trimmed();
    if (t.isEmpty())
        return t;
    // One character other than 0 to 9 makes the code plain text, which keeps its leading zeros:
    // "00A1" stays "00A1".
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return t;
    qsizetype i = 0;
    // Stopping before the last character keeps one digit of an all-zero code: "00789" becomes
    // "789" and "000" becomes "0".
    while (i < t.size() - 1 && t[i] == u'0')
        ++i;
    return t.mid(i);
}

// The result is keyed by ChaveCodBarra, not by the code passed in, so callers must convert a code
// before searching it. The SQL expression below has to follow the same rules as that method,
// including "000" giving "0", or stored products would come back under keys nobody looks up.
QHash<QString, TImportaNFP::TProduto> TImportaNFP::LocalizarProdutos(const QStringList& CodBarras) {
    QStringList chaves;
    for (const QString& cb : CodBarras) {
        const QString k = ChaveCodBarra(cb);
        if (!k.isEmpty())
            chaves << k;
    }
    // Done after normalising, so "0123" and "123" take one place in the list. 2,500 distinct keys
    // then need three statements, of 1,000, 1,000 and 500.
    chaves.removeDuplicates();
    // The key of a stored bar code, as ChaveCodBarra gives it.
    static const QString kChave = QStringLiteral(
        "CASE WHEN trim(cod_barras) ~ '^[0-9]+$' THEN coalesce(nullif(ltrim(trim(cod_barras), "
        "'0'), ''), '0') ELSE trim(cod_barras) END");
    QHash<QString, TProduto> produtos;
    for (qsizetype ini = 0; ini < chaves.size(); ini += kCodBarrasPorConsulta) {
        QStringList literais;
        for (const QString& k : chaves.mid(ini, kCodBarrasPorConsulta))
            literais << TConexaoServidor::Texto(k);
        TClientDataSet ds;
        FConexaoServidor->AbrirSQL(
            QStringLiteral("SELECT ") + kChave +
                QStringLiteral(" AS chave, cod_fproduto, cod_fncm, cod_ftipo_ativ_item FROM "
                               "tab_fproduto WHERE cod_fcontribuinte = ") +
                TConexaoServidor::Texto(FContribuinte) + QStringLiteral(" and ") +
                FiltroLicenca(QString()) + QStringLiteral(" and ") + kChave +
                QStringLiteral(" IN (") + literais.join(QStringLiteral(", ")) +
                QStringLiteral(") ORDER BY cod_fproduto, cod_ftipo_ativ_item"),
            ds);
        if (!ds.Active())
            continue;
        for (ds.First(); !ds.Eof(); ds.Next()) {
            const QString chave = CampoNFP(&ds, "CHAVE");
            // The ordering by product code makes the choice repeatable: of several products
            // sharing a key, the one with the lowest code is kept.
            if (produtos.contains(chave))
                continue;  // the first product of the bar code
            TProduto p;
            p.Codigo = CampoNFP(&ds, "COD_FPRODUTO");
            p.NCM = CampoNFP(&ds, "COD_FNCM");
            p.TipoAtivItem = ds.FieldByName(QStringLiteral("COD_FTIPO_ATIV_ITEM"))->AsInteger();
            produtos.insert(chave, p);
        }
    }
    return produtos;
}

QString TImportaNFP::LocalizaCodProd(const QString& CodBarra) {
    FCodProd = CodBarra;
    return LocalizarProdutos({CodBarra}).value(ChaveCodBarra(CodBarra)).Codigo;
}

QString TImportaNFP::LocalizaNCM(const QString& CodBarra) {
    // A missing key yields a default TProduto, hence the empty text. Each call runs its own
    // statement, so a whole list of codes is cheaper through LocalizarProdutos.
    return LocalizarProdutos({CodBarra}).value(ChaveCodBarra(CodBarra)).NCM;
}
