// Record layouts: construction, field definitions, conversions and the splitting of lines.
#include "U_LayoutBase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <array>

#include "U_ClientDataSet.h"
#include "U_ConexaoServidor.h"
#include "U_DM_Dados.h"
#include "U_GrupoGravacao.h"
#include "U_LayoutNumeros.h"
#include "U_VorstalException.h"

namespace {

// The clock of the event-loop throttle, shared by every layout.
qint64 Agora() {
    // The lambda runs once, on the first call, so the times returned count from that call and mean
    // something only when compared with each other.
    static QElapsedTimer relogio = [] {
        QElapsedTimer t;
        t.start();
        return t;
    }();
    return relogio.elapsed();
}

}  // namespace

// A new layout is the sole member of a group of its own, so FGrupo can be used without a null
// check; CompartilharGrupo is what moves it into another layout's group.
TLayoutBase::TLayoutBase(QObject* parent)
    : TClasseBasica(parent), FGrupo(std::make_shared<TGrupoGravacao>()) {
    FGrupo->Membros.push_back(this);
}

// The order matters: leftover statements are written first, then the group is confirmed, and only
// then is the layout taken out of the group. An exception leaving a destructor ends the program,
// so each step has its own try, and a failure in the first still lets the second run.
TLayoutBase::~TLayoutBase() {
    try {
        // All three conditions are needed: with either flag off, statements still in FListaSQL are
        // dropped with the layout.
        if (FGravarResiduoInsercao && FGravarLote && !FListaSQL.isEmpty())
            GravarResiduo();
    } catch (const std::exception& e) {
        // Logging can fail too, for instance for the same reason as the write, and that second
        // exception must not leave the destructor either.
        try {
            GravarLog(tlErro,
                      QStringLiteral("[TLayOutBase] Falha ao gravar as instruções restantes do "
                                     "lote: ") +
                          MensagemExcecao(e),
                      true);
        } catch (...) {
        }
    }
    try {
        ConfirmarGravacao();
    } catch (const std::exception& e) {
        try {
            GravarLog(tlErro,
                      QStringLiteral("[TLayOutBase] Falha ao confirmar as linhas gravadas: ") +
                          MensagemExcecao(e),
                      true);
        } catch (...) {
        }
    }
    // The group goes on without this layout: nothing may point at it any longer.
    TGrupoGravacao& g = *FGrupo;
    g.Membros.erase(std::remove(g.Membros.begin(), g.Membros.end(), this), g.Membros.end());
    // Pending entries hold a plain pointer to their layout, so this layout's entries go while
    // those of the other members stay in their order.
    g.Pendentes.erase(
        std::remove_if(g.Pendentes.begin(), g.Pendentes.end(),
                       [this](const TGrupoGravacao::TPendente& p) { return p.Layout == this; }),
        g.Pendentes.end());
    if (g.ComLinhasNaoEnviadas == this)
        g.ComLinhasNaoEnviadas = nullptr;
    if (g.CopiaAguardando == this)
        g.CopiaAguardando = nullptr;
    if (g.ComCopiaEmVoo == this) {
        // Left only by a failed commit: the answer is read and the lines go with the group.
        g.ComCopiaEmVoo = nullptr;
        // The owner pointer and the copy are cleared together, so that the group is never left
        // with a copy in flight that no layout answers for.
        g.CopiaEmVoo.reset();
    }
    FObjetoNegocio.reset();
}

// The limit is kept in the group, not in the layout: layouts that share a group read and change
// the same value.
int TLayoutBase::LinhasPorTransacao() const {
    return FGrupo->LinhasPorTransacao;
}

void TLayoutBase::SetLinhasPorTransacao(int v) {
    // A group holds at least one line, so 0 and negative values become 1.
    FGrupo->LinhasPorTransacao = v < 1 ? 1 : v;
}

int TLayoutBase::MilissegundosPorTransacao() const {
    return FGrupo->MilissegundosPorTransacao;
}

void TLayoutBase::SetMilissegundosPorTransacao(int v) {
    // Negative times become 0; unlike the line limit, 0 is accepted here.
    FGrupo->MilissegundosPorTransacao = v < 0 ? 0 : v;
}

// Moves this layout into the group of Outro, whose limits it takes on from then on; limits set
// earlier on its own group do not come along. Asking for the group it is already in does nothing,
// which also keeps it from being listed twice in Membros.
void TLayoutBase::CompartilharGrupo(TLayoutBase& Outro) {
    if (Outro.FGrupo == FGrupo)
        return;
    // LinhasNoGrupo counts for the whole group, so lines from another member of the current group
    // also block the move. FLinhasNaoEnviadas covers this layout's own lines that were not sent
    // yet.
    if (FGrupo->LinhasNoGrupo > 0 || !FLinhasNaoEnviadas.empty())
        throw EVorstalError(QStringLiteral(
            "[TLayOutBase] O leiaute tem linhas não confirmadas e não pode mudar de grupo."));
    // The reference does not keep the old group alive. The layout must leave Membros before FGrupo
    // is reassigned, because that assignment frees the group when this was its last holder.
    TGrupoGravacao& antigo = *FGrupo;
    antigo.Membros.erase(std::remove(antigo.Membros.begin(), antigo.Membros.end(), this),
                         antigo.Membros.end());
    FGrupo = Outro.FGrupo;
    FGrupo->Membros.push_back(this);
}

// ---------------------------------------------------------------------------------------------
// Conversions

TTipoCampoLayout TLayoutBase::StringToTipoCampoLayout(const QString& Valor) {
    // Codes are matched exactly, capitals included: "int" is not "INT" and falls through to text.
    if (Valor == QLatin1String("INT"))
        return tclInteger;
    if (Valor == QLatin1String("CUR"))
        return tclCurrency;
    if (Valor == QLatin1String("DBL"))
        return tclDouble;
    if (Valor == QLatin1String("DAT"))
        return tclDate;
    if (Valor == QLatin1String("FIX"))
        return tclValorFixo;
    if (Valor == QLatin1String("CPO"))
        return tclCampoDataSet;
    // "STR" has no test of its own; it ends here along with empty and unknown codes, so a mistyped
    // code becomes a text field without an error.
    return tclString;
}

QString TLayoutBase::TipoCampoLayoutToString(TTipoCampoLayout Tipo) {
    switch (Tipo) {
        case tclInteger:
            return QStringLiteral("INT");
        case tclCurrency:
            return QStringLiteral("CUR");
        case tclDouble:
            return QStringLiteral("DBL");
        case tclDate:
            return QStringLiteral("DAT");
        case tclValorFixo:
            return QStringLiteral("FIX");
        case tclCampoDataSet:
            return QStringLiteral("CPO");
        case tclString:
            // Text leaves the switch to the return below it. With no default label, the compiler
            // can warn when a new type is added without a code.
            break;
    }
    return QStringLiteral("STR");
}

TFieldType TLayoutBase::TipoCampoLayoutToFieldType(TTipoCampoLayout Tipo) {
    switch (Tipo) {
        case tclInteger:
            return ftLargeint;
        case tclCurrency:
            return ftCurrency;
        case tclDouble:
            return ftFloat;
        case tclDate:
            return ftDate;
        // Fixed values and dataset fields are held as text, like plain strings.
        default:
            return ftString;
    }
}

// Takes the three-letter code, not the enum value: "CUR" gives NUMERIC, "DAT" gives DATE, and
// "FIX", "CPO" or an unknown code gives VARCHAR.
QString TLayoutBase::StringToTipoSQL(const QString& Valor) {
    switch (StringToTipoCampoLayout(Valor)) {
        case tclInteger:
        case tclCurrency:
        case tclDouble:
            return QStringLiteral("NUMERIC");
        case tclDate:
            return QStringLiteral("DATE");
        default:
            return QStringLiteral("VARCHAR");
    }
}

QString TLayoutBase::TipoOrientacaoPreenchimentoToSring(TTipoOrientacaoPreenchimento Tipo) {
    return Tipo == opEsquerda ? QStringLiteral("E") : QStringLiteral("D");
}

TTipoOrientacaoPreenchimento TLayoutBase::SringToTipoOrientacaoPreenchimento(const QString& Valor) {
    // Anything but a capital "E", the empty text included, means right.
    return Valor == QLatin1String("E") ? opEsquerda : opDireita;
}

// ---------------------------------------------------------------------------------------------
// Construction

void TLayoutBase::DepoisDeConstruir() {
    // The steps build on each other: the columns must exist before AdicionarCampo can append a
    // definition, and CriarDataSetDados turns the definitions present at that moment into the data
    // fields.
    FDataSetLayOut = std::make_unique<TClientDataSet>();
    FListaSQL.clear();
    MontarDataSetCamposLayOut();
    FDataSetLayOut->SetLogChanges(false);
    DefinirCampos();
    CriarDataSetDados();
}

void TLayoutBase::MontarDataSetCamposLayOut() {
    TFieldDefs& d = FDataSetLayOut->FieldDefs();
    d.Clear();
    d.Add(QStringLiteral("IDX"), ftInteger);
    d.Add(QStringLiteral("NOME"), ftString, 45);
    d.Add(QStringLiteral("DESCRICAO"), ftString, 500);
    d.Add(QStringLiteral("OBRIGATORIO"), ftBoolean);
    d.Add(QStringLiteral("TIPOCAMPO"), ftString, 3);
    d.Add(QStringLiteral("TAMANHO"), ftInteger);
    d.Add(QStringLiteral("DECIMAL"), ftInteger);
    d.Add(QStringLiteral("POSINI"), ftInteger);
    d.Add(QStringLiteral("POSFIN"), ftInteger);
    d.Add(QStringLiteral("VALORPADRAO"), ftString, 200);
    d.Add(QStringLiteral("CARACPREENC"), ftString, 1);
    d.Add(QStringLiteral("ORIENTACAOPREENC"), ftString, 1);
    d.Add(QStringLiteral("SOMENTEDATASET"), ftBoolean);
    FDataSetLayOut->CreateDataSet();
}

namespace {

// The columns of the definitions dataset, in the order MontarDataSetCamposLayOut creates them.
enum TColunaDefinicao {
    cdIdx,
    cdNome,
    cdDescricao,
    cdObrigatorio,
    cdTipoCampo,
    cdTamanho,
    cdDecimal,
    cdPosIni,
    cdPosFin,
    cdValorPadrao,
    cdCaracPreenc,
    cdOrientacaoPreenc,
    cdSomenteDataSet,
    // Must stay last: its value is the number of columns and sizes the arrays of CamposDefinicao.
    cdQuantidade
};

// The fields of the definitions dataset by column, found once for all its rows: in place when
// the dataset has them in that order, by name otherwise.
std::array<TField*, cdQuantidade> CamposDefinicao(const TClientDataSet& d) {
    // Each name must stand at the position of its enumerator. The lookup by name makes up for a
    // dataset with another column order, but not for a mismatch between this list and
    // TColunaDefinicao, which would send values to the wrong column.
    static const std::array<QString, cdQuantidade> nomes = {
        QStringLiteral("IDX"),           QStringLiteral("NOME"),
        QStringLiteral("DESCRICAO"),     QStringLiteral("OBRIGATORIO"),
        QStringLiteral("TIPOCAMPO"),     QStringLiteral("TAMANHO"),
        QStringLiteral("DECIMAL"),       QStringLiteral("POSINI"),
        QStringLiteral("POSFIN"),        QStringLiteral("VALORPADRAO"),
        QStringLiteral("CARACPREENC"),   QStringLiteral("ORIENTACAOPREENC"),
        QStringLiteral("SOMENTEDATASET")};
    std::array<TField*, cdQuantidade> campos{};
    for (int i = 0; i < cdQuantidade; ++i) {
        TField* f = i < d.FieldCount() ? d.Fields(i) : nullptr;
        campos[std::size_t(i)] =
            f && f->FieldName() == nomes[std::size_t(i)] ? f : d.FieldByName(nomes[std::size_t(i)]);
    }
    return campos;
}

}  // namespace

// Adds one row to the definitions dataset only. FDefinicoes and the data fields do not see it
// until CarregarDefinicoes and CriarDataSetDados run again.
void TLayoutBase::AdicionarCampo(int IDX, const QString& NOME, const QString& DESCRICAO,
                                 TTipoCampoLayout TIPOCAMPO, int TAMANHO, int DECIMAL, int POSINI,
                                 int POSFIN, const QString& VALORPADRAO, bool OBRIGATORIO,
                                 const QString& CARACPREENC,
                                 TTipoOrientacaoPreenchimento ORIENTACAOPREENC,
                                 bool SOMENTEDATASET) {
    TClientDataSet& d = *FDataSetLayOut;
    const auto c = CamposDefinicao(d);
    d.Append();
    c[cdIdx]->SetAsInteger(IDX);
    c[cdNome]->SetAsString(NOME);
    c[cdDescricao]->SetAsString(DESCRICAO);
    c[cdObrigatorio]->SetAsBoolean(OBRIGATORIO);
    c[cdTipoCampo]->SetAsString(TipoCampoLayoutToString(TIPOCAMPO));
    c[cdTamanho]->SetAsInteger(TAMANHO);
    c[cdDecimal]->SetAsInteger(DECIMAL);
    c[cdPosIni]->SetAsInteger(POSINI);
    c[cdPosFin]->SetAsInteger(POSFIN);
    c[cdValorPadrao]->SetAsString(VALORPADRAO);
    // A longer fill argument keeps its first character; a single blank stays a blank.
    c[cdCaracPreenc]->SetAsString(CARACPREENC.left(1));
    c[cdOrientacaoPreenc]->SetAsString(TipoOrientacaoPreenchimentoToSring(ORIENTACAOPREENC));
    c[cdSomenteDataSet]->SetAsBoolean(SOMENTEDATASET);
    d.Post();
}

void TLayoutBase::CarregarDefinicoes() {
    FDefinicoes.clear();
    TClientDataSet& d = *FDataSetLayOut;
    // Dropping the index makes the loop follow declaration order, which the stable sort below
    // relies on for fields with equal IDX. A second call would otherwise start from the index set
    // at the end of the first.
    d.SetIndexFieldNames(QString());
    const auto c = CamposDefinicao(d);
    for (d.First(); !d.Eof(); d.Next()) {
        TDefinicao def;
        def.Idx = int(c[cdIdx]->AsInteger());
        def.Nome = c[cdNome]->AsString();
        // The two special names are recognised in any mix of case, while def.Nome keeps the
        // spelling of the declaration.
        const QString nome = def.Nome.toUpper();
        if (nome == QLatin1String("INDICADOR_CPF_CNPJ_TOMADOR"))
            def.Tomador = TDefinicao::tdIndicador;
        else if (nome == QLatin1String("CNPJ_TOMADOR"))
            def.Tomador = TDefinicao::tdCnpj;
        def.Descricao = c[cdDescricao]->AsString();
        def.Codigo = c[cdTipoCampo]->AsString();
        def.Tipo = StringToTipoCampoLayout(def.Codigo);
        def.Tamanho = int(c[cdTamanho]->AsInteger());
        def.Decimal = int(c[cdDecimal]->AsInteger());
        def.PosIni = int(c[cdPosIni]->AsInteger());
        def.ValorPadrao = c[cdValorPadrao]->AsString();
        // Only currency and double fields get the converted default; the other types repeat the
        // text as declared.
        def.ValorPadraoNumero = def.Tipo == tclCurrency || def.Tipo == tclDouble
                                    ? LayoutNumeros::PadraoComVirgula(def.ValorPadrao)
                                    : def.ValorPadrao;
        const QString preenc = c[cdCaracPreenc]->AsString();
        // A missing fill character is kept as the null QChar, which differs from a blank given on
        // purpose.
        def.CaracPreenc = preenc.isEmpty() ? QChar() : preenc[0];
        const QString orient = c[cdOrientacaoPreenc]->AsString();
        def.Orientacao = orient.isEmpty() ? QChar(u'D') : orient[0];
        def.SomenteDataSet = c[cdSomenteDataSet]->AsBoolean();
        // Settled once per field here, so the result is stored with the definition and does not
        // follow later changes.
        def.FormataNaExportacao = FormataNaExportacao(def.Nome);
        def.Escrita = EscritaCampo(def.Nome, def.Tipo);
        FDefinicoes.push_back(def);
    }
    // Ordered by IDX; equal numbers keep their declaration order.
    std::stable_sort(FDefinicoes.begin(), FDefinicoes.end(),
                     [](const TDefinicao& a, const TDefinicao& b) { return a.Idx < b.Idx; });
    d.SetIndexFieldNames(QStringLiteral("IDX"));
    d.First();
}

// Builds one data field per definition, in the order of FDefinicoes, so both share the same
// positions. Calling it again replaces the dataset and loses the rows it held.
void TLayoutBase::CriarDataSetDados() {
    CarregarDefinicoes();
    FDataSetDados = std::make_unique<TClientDataSet>();
    TFieldDefs& defs = FDataSetDados->FieldDefs();
    for (const TDefinicao& d : FDefinicoes) {
        const TFieldType tipo = TipoCampoLayoutToFieldType(d.Tipo);
        const bool semTamanho = tipo != ftString;
        // Only text fields carry a length; for numbers and dates Tamanho stays in the definition
        // and the field is declared with 0.
        TFieldDef& f = defs.Add(d.Nome, tipo, semTamanho ? 0 : d.Tamanho);
        if (tipo == ftCurrency || tipo == ftFloat)
            f.Precision = d.Decimal;
    }
    // A layout that declares no field for its file kind is created empty: it has no row to hold.
    if (!FDefinicoes.empty())
        FDataSetDados->CreateDataSet();
    FDataSetDados->SetLogChanges(false);
    // The earlier dataset was destroyed when the new one was assigned, so what was cached from it
    // is dropped here.
    FCacheDataSet = nullptr;
    FPadroesCarga.reset();
}

// ---------------------------------------------------------------------------------------------
// Hooks

void TLayoutBase::FormatarCampoImportacao(const QString& /*NomeCampo*/, QString& /*Valor*/,
                                          TTipoCampoLayout /*Tipo*/) {}

void TLayoutBase::FormatarCampoExportacao(const QString& /*NomeCampo*/, QString& /*Valor*/) {}

// Accepts each row unless a derived layout overrides it.
bool TLayoutBase::ValidarRegistro(TClientDataSet* /*DataSet*/) {
    return true;
}

// ---------------------------------------------------------------------------------------------
// Lines and numbers

void TLayoutBase::Split(const Tstr1& Delimiter, const QString& Input, QStringList& Strings) const {
    // The list is emptied before Input is read, so Input must not be an element of Strings.
    Strings.clear();
    if (Delimiter.isEmpty()) {
        Strings << Input;
        return;
    }
    const QChar sep = Delimiter[0];
    QStringView texto(Input);
    // The opening character is looked at only when the line ends with the separator. With "|" as
    // both, "|A|B|" loses its two ends and gives "A" and "B", while "|A|B" gives an empty value,
    // "A" and "B".
    if (!texto.isEmpty() && texto.back() == sep) {
        texto.chop(1);
        if (!FTipoInicializadorLinha.isEmpty() && !texto.isEmpty() &&
            texto.front() == FTipoInicializadorLinha[0])
            texto = texto.mid(1);
    }
    // Cut at the separator only: a line break inside a value belongs to the value.
    qsizetype inicio = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        if (texto[i] == sep) {
            Strings << texto.mid(inicio, i - inicio).toString();
            inicio = i + 1;
        }
    }
    // An empty last value goes with the trailing separator (or there is no value at all).
    if (inicio < texto.size())
        Strings << texto.mid(inicio).toString();
}

QString TLayoutBase::formatarLayoutDec(const QString& Valor, int Decimais) {
    return LayoutNumeros::DeslocarDecimais(Valor, Decimais);
}

void TLayoutBase::GravarLinhaDoDataSet(int NumLinha) {
    if (!FClasseObjeto)
        throw EVorstalError(QStringLiteral("[TLayOutBase] O layout não tem classe de negócio."));
    // The line is handled before events run, so a window repainted by them already reflects it; if
    // it raises, no events run.
    GravarLinha(NumLinha);
    RodarEventos();
}

TConexaoServidor* TLayoutBase::Conexao() const {
    // A missing connector and a connector without a connection end in the same error, so callers
    // can use the result without testing it for null.
    TConexaoServidor* c = FZQConector ? FZQConector->ConexaoServidor() : nullptr;
    if (!c)
        throw EVorstalError(QStringLiteral(
            "[TLayOutBase] O conector do layout não tem uma conexão com o servidor."));
    return c;
}

void TLayoutBase::RodarEventos() {
    // Progress is repainted; at most every 20 ms, so that the loop costs nothing measurable.
    const qint64 agora = Agora();
    if (agora - FUltimosEventos < 20)
        return;
    // Marked before the events run: a handler that leads back here within 20 ms returns at once
    // instead of nesting. With the mark at 100, a call at 119 returns and one at 120 goes on.
    FUltimosEventos = agora;
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}
