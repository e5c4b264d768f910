// Statement composition of the persistence base: structure loading, the column walk and the
// literal of each column kind.
#include <QHash>
#include <QMetaProperty>
#include <cmath>
#include <memory>
#include <optional>
#include <unordered_map>

#include "U_CaracteresControle.h"
#include "U_ClasseNegocio.h"
#include "U_ConexaoServidor.h"
#include "U_DialetoSQL.h"
#include "U_ErroServidor.h"
#include "U_Formatacao.h"
#include "U_FuncoesBasicas.h"
#include "U_ValorForaDaColuna.h"
#include "U_VorstalException.h"

namespace {

const QString kAtencaoProgramador =
    QStringLiteral("Atenção Programador: Verificar declaração de campo na classe: ");

// Whether a ";"-separated list of column names holds the name (without regard to case).
bool ListaContem(const QString& lista, const QString& nome) {
    if (lista.isEmpty())
        return false;
    const QStringView resto(lista);
    // Item by item, without making the list (asked for every column of every row written).
    for (qsizetype inicio = 0; inicio <= resto.size();) {
        qsizetype fim = resto.indexOf(QLatin1Char(';'), inicio);
        if (fim < 0)
            fim = resto.size();
        const QStringView item = resto.sliced(inicio, fim - inicio).trimmed();
        if (item.size() == nome.size() && item.compare(nome, Qt::CaseInsensitive) == 0)
            return true;
        inicio = fim + 1;
    }
    return false;
}

bool EhInteiro(int id) {
    switch (id) {
        case QMetaType::Int:
        case QMetaType::UInt:
        case QMetaType::LongLong:
        case QMetaType::ULongLong:
        case QMetaType::Long:
        case QMetaType::ULong:
        case QMetaType::Short:
        case QMetaType::UShort:
        case QMetaType::Bool:
            return true;
        default:
            return false;
    }
}

bool EhMoeda(const QVariant& v) {
    return v.metaType() == QMetaType::fromType<Currency>();
}

// The value as text, the way the statements decide whether a value is empty.
bool ValorVazio(const QVariant& v) {
    if (!v.isValid())
        return true;
    // Looked at where the variant holds it, without a copy.
    if (v.typeId() == QMetaType::QString)
        return static_cast<const QString*>(v.constData())->isEmpty();
    if (v.typeId() == QMetaType::QByteArray)
        return static_cast<const QByteArray*>(v.constData())->isEmpty();
    return false;
}

QString Texto(const QVariant& v) {
    if (EhMoeda(v))
        return v.value<Currency>().ToString();
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromUtf8(v.toByteArray());
    return v.toString();
}

// A value the column cannot hold (a control character, a text too long, a number too large):
// the write is refused naming the column, never made without the column.
class EValorNaoGravavel : public EVorstalError {
  public:
    using EVorstalError::EVorstalError;
};

// The text of a column, refused naming the column when it holds a control character other than
// tab and line ends: the server stores no null character, and the others belong to no field
// (the file imports refuse them the same way).
QString TextoValidado(const QString& coluna, const QVariant& v) {
    QString t = Texto(v);
    if (const qsizetype i = CaracteresControle::PrimeiroControle(t); i >= 0)
        throw EValorNaoGravavel(CaracteresControle::MensagemCampo(coluna, t[i]));
    return t;
}

[[noreturn]] void ValorInvalido(const QString& coluna, const QVariant& v) {
    throw EVorstalError(QStringLiteral("[TClasseNegocio] Valor inválido para o campo ") + coluna +
                        QStringLiteral(": ") + Texto(v));
}

// A number's text from its value in units of a 10^-Casas: the sign, the whole digits and the
// decimals without their trailing zeros after a "." (none for a whole number), as
// QByteArray::number writes an integer (Casas 0) and Currency::ToString a currency (Casas 4),
// with "." for the decimal separator. Zero, the commonest value of a row's numeric columns,
// needs no allocation.
QByteArray DigitosSQL(qint64 Valor, int Casas) {
    if (Valor == 0)
        return QByteArrayLiteral("0");
    quint64 resto = Valor < 0 ? quint64(0) - quint64(Valor) : quint64(Valor);
    char digitos[32];
    char* const fim = digitos + 32;
    char* p = fim;
    if (Casas > 0) {
        quint64 escala = 1;
        for (int i = 0; i < Casas; ++i)
            escala *= 10;
        quint64 fracao = resto % escala;
        resto /= escala;
        while (Casas > 0 && fracao % 10 == 0) {
            fracao /= 10;
            --Casas;
        }
        for (int i = 0; i < Casas; ++i, fracao /= 10)
            *--p = char('0' + fracao % 10);
        if (Casas > 0)
            *--p = '.';
    }
    do {
        *--p = char('0' + resto % 10);
        resto /= 10;
    } while (resto != 0);
    if (Valor < 0)
        *--p = '-';
    return QByteArray(p, qsizetype(fim - p));
}

QByteArray InteiroSQL(qint64 n) {
    return DigitosSQL(n, 0);
}

// The currency's digits as Currency::ToString writes them, written in one piece.
QByteArray MoedaSQL(const Currency& c) {
    static_assert(Currency::Escala == 10000, "a currency keeps four decimals");
    return DigitosSQL(c.Raw(), 4);
}

// Number literal with "." whatever the locale, at the column's scale: up to four decimals
// through the currency type (the server rounds it further to the column), more decimals
// (quantities, unit values) exactly as many as the column keeps. Its characters are ASCII:
// the same bytes are the literal and the bound value.
QByteArray NumeroSQL(const QString& coluna, const QVariant& v, int escala) {
    Currency c;
    if (!v.isValid() || (v.typeId() == QMetaType::QString && v.toString().trimmed().isEmpty()))
        return QByteArrayLiteral("null");
    if (EhMoeda(v))
        c = v.value<Currency>();
    else if (EhInteiro(v.typeId()))
        return InteiroSQL(v.toLongLong());
    else if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const double d = v.toDouble();
        if (!std::isfinite(d))
            ValorInvalido(coluna, v);
        if (escala > 4)
            return TDialetoSQL::DecimaisToSQL(d, escala).toLatin1();
        c = Currency::FromDouble(d);
    } else if (escala > 4) {
        const QString t = TDialetoSQL::TextoDecimalToSQL(Texto(v).trimmed(), escala);
        if (t.isEmpty())
            ValorInvalido(coluna, v);
        return t.toLatin1();
    } else
        c = Currency::FromString(Texto(v).trimmed());
    return MoedaSQL(c);
}

// For a column that keeps more decimals than the currency type, the number the object holds
// (the persistence base reads a number property as the currency type, four decimals).
bool NumeroBrutoDaColuna(const TColunaEstrutura& c) {
    return c.Escala > 4 && c.Propriedade.Tipo == TTipoPropriedade::Flutuante;
}

QVariant NumeroBruto(const QObject& objeto, const TPropriedadeMapeada& p) {
    double d = 0.0;
    if (p.Ler(&objeto, d))
        return QVariant(d);
    return objeto.metaObject()->property(p.Indice).read(&objeto);
}

qint64 InteiroDe(const QString& coluna, const QVariant& v) {
    if (EhInteiro(v.typeId()))
        return v.toLongLong();
    if (EhMoeda(v))
        return qint64(std::llround(v.value<Currency>().ToDouble()));
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float)
        return qint64(std::llround(v.toDouble()));
    bool ok = false;
    const qint64 n = Texto(v).trimmed().toLongLong(&ok);
    if (!ok)
        ValorInvalido(coluna, v);
    return n;
}

// The whole digits of a number's literal: "-0012.50" has 2.
int DigitosInteiros(const QByteArray& Literal) {
    int digitos = 0;
    bool significativo = false;
    for (const char ch : Literal) {
        if (ch == '.')
            break;
        if (ch < '0' || ch > '9')
            continue;
        significativo = significativo || ch != '0';
        if (significativo)
            ++digitos;
    }
    return digitos;
}

// A text cut to Tamanho characters, the last one "…" to show it was cut.
QString CortadoAoLog(const QString& Texto, int Tamanho) {
    const QString corte = QStringLiteral("…");
    return Tamanho <= 1 ? corte.left(Tamanho) : Texto.left(Tamanho - 1) + corte;
}

// A message cut to Tamanho characters in its middle, "…" in place of what was left out: a
// reason names its value first and its field and cause last, and both ends are kept.
QString CortadoAoMeio(const QString& Texto, int Tamanho) {
    if (Texto.size() <= Tamanho)
        return Texto;
    if (Tamanho <= 1)
        return CortadoAoLog(Texto, Tamanho);
    const int fim = (Tamanho - 1) / 2;
    return Texto.left(Tamanho - 1 - fim) + QStringLiteral("…") + Texto.right(fim);
}

// A value longer or larger than its column is refused naming the column and the value: the
// server would refuse it naming neither, and it is never stored cut or without the column.
void ConferirCabeNaColuna(const TColunaEstrutura& c, const QVariant& v) {
    if (c.Tamanho <= 0 || !c.TipoValido || ValorVazio(v))
        return;
    if (c.TipoAtributo == taString) {
        const QString t = Texto(v);
        if (ValorForaDaColuna::TamanhoTexto(t) > c.Tamanho)
            throw EValorNaoGravavel(ValorForaDaColuna::MensagemTexto(c.Nome, t, c.Tamanho));
        return;
    }
    if (c.TipoAtributo != taFloat && c.TipoAtributo != taInteger)
        return;
    const int inteiros = c.Tamanho - std::max(c.Escala, 0);
    if (v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float) {
        const double d = v.toDouble();
        if (!ValorForaDaColuna::NumeroCabe(d, c.Tamanho, c.Escala))
            throw EValorNaoGravavel(
                ValorForaDaColuna::MensagemNumero(c.Nome, FloatToStr(d), inteiros));
        return;
    }
    QByteArray n;
    try {
        n = c.TipoAtributo == taInteger ? InteiroSQL(InteiroDe(c.Nome, v))
                                        : NumeroSQL(c.Nome, v, c.Escala);
    } catch (const EValorNaoGravavel&) {
        throw;
    } catch (const std::exception&) {
        return;  // not a number: the statement's own conversion names it
    }
    if (DigitosInteiros(n) > inteiros)
        throw EValorNaoGravavel(ValorForaDaColuna::MensagemNumero(c.Nome, Texto(v), inteiros));
}

QDateTime DataHoraDe(const QString& coluna, const QVariant& v) {
    if (!v.isValid())
        return QDateTime();
    if (v.typeId() == QMetaType::QDateTime)
        return DataHoraParede(v.toDateTime());
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().isValid() ? DataHoraParede(v.toDate()) : QDateTime();
    if (v.metaType() == QMetaType::fromType<TDateTime>())
        return v.value<TDateTime>().ToQDateTime();
    if (EhMoeda(v) || v.typeId() == QMetaType::Double || EhInteiro(v.typeId())) {
        const double dias = EhMoeda(v) ? v.value<Currency>().ToDouble() : v.toDouble();
        return dias == 0.0 ? QDateTime() : TDateTime(dias).ToQDateTime();
    }
    const QString s = Texto(v).trimmed();
    if (s.isEmpty())
        return QDateTime();
    const QDateTime d = DataHoraParedeDeTexto(s);
    if (d.isValid())
        return d;
    ValorInvalido(coluna, v);
}

QString Base64(const QVariant& v) {
    if (v.typeId() == QMetaType::QByteArray)
        return QString::fromLatin1(v.toByteArray().toBase64());
    return QString::fromLatin1(Texto(v).toUtf8().toBase64());
}

}  // namespace

// One column's value in a statement: its literal, and the text a bind parameter carries for it
// (none for null) with the form of the expression around the parameter's marker. The literal is
// written where it goes (AnexarLiteral) rather than kept: a number's is the parameter's text
// ("null" without one), a plain text's is its text between quotes.
struct TClasseNegocio::TValorSQL {
    enum TForma { Simples, Data, DataHora };
    enum TEscrita { Pronto, Numero, Aspas };
    QString Literal;  // Pronto: the literal; Aspas: the text to quote; Numero: unused
    std::optional<QByteArray> Parametro;
    TForma Forma = Simples;
    TEscrita Escrita = Pronto;

    void AnexarLiteral(QString& destino) const {
        switch (Escrita) {
            case Numero:
                destino += Parametro ? QLatin1String(*Parametro) : QLatin1String("null");
                break;
            case Aspas:
                destino += QLatin1Char('\'');
                destino += Literal;
                destino += QLatin1Char('\'');
                break;
            case Pronto:
                destino += Literal;
                break;
        }
    }
    // A number's ASCII text, written as the parameter's text ("null" for null).
    static TValorSQL Bruto(QByteArray literal) {
        return literal.size() == 4 && literal == "null" ? Nulo() : Digitos(std::move(literal));
    }
    // A number's ASCII text that is never "null".
    static TValorSQL Digitos(QByteArray literal) {
        TValorSQL v;
        v.Escrita = Numero;
        v.Parametro = std::move(literal);
        return v;
    }
    static TValorSQL Nulo() {
        TValorSQL v;
        v.Escrita = Numero;
        return v;
    }
    static TValorSQL Texto(const QString& t) {
        TValorSQL v;
        // A text without quotes or null characters (nearly all) is only enclosed.
        if (!t.isEmpty() && !t.contains(QLatin1Char('\'')) &&
            CaracteresControle::PrimeiroNulo(t) < 0) {
            v.Literal = t;
            v.Escrita = Aspas;
        } else
            v.Literal = TConexaoServidor::TratarValorNulo(t, true, false);
        if (!t.isEmpty())
            v.Parametro = t.toUtf8();
        return v;
    }
    static TValorSQL DeData(const TConexaoDialeto& dialeto, const QDateTime& d) {
        TValorSQL v{dialeto.DataToSQL(d.date()), std::nullopt, Data};
        if (v.Literal != QLatin1String("null"))
            v.Parametro = TDialetoSQL::TextoData(d.date()).toUtf8();
        return v;
    }
    static TValorSQL DeDataHora(const TConexaoDialeto& dialeto, const QDateTime& d) {
        TValorSQL v{dialeto.DataHoraToSQL(d), std::nullopt, DataHora};
        if (v.Literal != QLatin1String("null"))
            v.Parametro = TDialetoSQL::TextoDataHora(d).toUtf8();
        return v;
    }
};

// A list of a statement (columns, values, assignments, key condition) written both ways: with
// literals, and with parameter markers whose values go to `Valores`.
struct TClasseNegocio::TPartesSQL {
    QString Literal;
    QString Texto;
    // An insert's columns: the names it writes, and per column of the walk the form of its
    // value (kColunaFora when left out).
    std::vector<QString> Nomes;
    QString Formas;

    bool Vazia() const { return Literal.isEmpty(); }
    void Separar(QLatin1String separador) {
        if (!Literal.isEmpty()) {
            Literal += separador;
            Texto += separador;
        }
    }
    void Anexar(QStringView fixo) {
        Literal += fixo;
        Texto += fixo;
    }
    void Anexar(TValorSQL&& v, const TConexaoDialeto& dialeto,
                std::vector<std::optional<QByteArray>>& Valores) {
        v.AnexarLiteral(Literal);
        Valores.push_back(std::move(v.Parametro));
        const QString marcador = QLatin1Char('$') + QString::number(Valores.size());
        switch (v.Forma) {
            case TValorSQL::Simples:
                Texto += marcador;
                break;
            case TValorSQL::Data:
                Texto += dialeto.DataParametro(marcador);
                break;
            case TValorSQL::DataHora:
                Texto += dialeto.DataHoraParametro(marcador);
                break;
        }
    }
};

namespace {

// The form of each column in an insert's shape: left out, or written as a plain value, a date
// or a date and time.
constexpr char16_t kColunaFora = u'-';
constexpr char16_t kFormaSimples = u'S';
constexpr char16_t kFormaData = u'D';
constexpr char16_t kFormaDataHora = u'H';

// The parts of an insert that depend only on its table, the columns it writes and the form of
// each value: written once per shape, so that a row writes its values alone.
struct TFormaInclusao {
    std::vector<QString> Nomes;
    QString Inicio;  // "insert into <table> ( <columns>) values (", the same both ways
    QString Texto;   // the statement with markers
};

// The shape of an insert, kept per thread by table, database kind and the forms of the walked
// columns. The names are compared on every use: a class that names its columns otherwise, or a
// table whose structure changed, gets the shape it writes.
const TFormaInclusao& FormaInclusao(const QString& Tabela, const TConexaoDialeto& Dialeto,
                                    const std::vector<QString>& Nomes, const QString& Formas) {
    thread_local QHash<QString, TFormaInclusao> formas;
    QString chave;
    chave.reserve(Tabela.size() + Formas.size() + 8);
    chave += Tabela;
    chave += QLatin1Char('|');
    chave += QString::number(int(Dialeto.TipoBD()));
    chave += QLatin1Char('|');
    chave += Formas;
    if (const auto it = formas.constFind(chave); it != formas.constEnd() && it->Nomes == Nomes)
        return *it;
    // A few hundred shapes at most in a run; a bound keeps a long-lived process small.
    constexpr qsizetype kMaximoFormas = 1024;
    if (formas.size() >= kMaximoFormas)
        formas.clear();
    TFormaInclusao f;
    f.Nomes = Nomes;
    QString colunas;
    for (const QString& n : Nomes) {
        if (!colunas.isEmpty())
            colunas += QLatin1Char(',');
        colunas += n;
    }
    f.Inicio = QStringLiteral("insert into ") + Tabela + QStringLiteral(" ( ") + colunas +
               QStringLiteral(") values (");
    QString marcadores;
    int numero = 0;
    for (const QChar forma : Formas) {
        if (forma == kColunaFora)
            continue;
        if (numero > 0)
            marcadores += QLatin1Char(',');
        const QString marcador = QLatin1Char('$') + QString::number(++numero);
        if (forma == kFormaData)
            marcadores += Dialeto.DataParametro(marcador);
        else if (forma == kFormaDataHora)
            marcadores += Dialeto.DataHoraParametro(marcador);
        else
            marcadores += marcador;
    }
    f.Texto = f.Inicio + marcadores + QLatin1Char(')');
    return *formas.insert(chave, std::move(f));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Structure

namespace {

// The structure worked out for a class and a table from the dictionary rows the connection
// keeps, by the number of those rows (TCacheDicionario::Geracao): every object of the class
// finds it again without reading the rows and resolving each column's property. Only a
// structure whose columns and key were both found is kept, as the dictionary keeps only rows
// found: a table that does not exist yet is asked for again.
struct TChaveEstrutura {
    const QMetaObject* Classe;
    quint64 Geracao;
    QString Tabela;
    bool operator==(const TChaveEstrutura& o) const {
        return Classe == o.Classe && Geracao == o.Geracao && Tabela == o.Tabela;
    }
};

struct TDispersaoEstrutura {
    std::size_t operator()(const TChaveEstrutura& c) const {
        return std::hash<const void*>()(c.Classe) ^ (std::hash<quint64>()(c.Geracao) << 1) ^
               qHash(c.Tabela);
    }
};

using TEstruturasGuardadas =
    std::unordered_map<TChaveEstrutura, std::shared_ptr<const TEstruturaTabela>,
                       TDispersaoEstrutura>;

TEstruturasGuardadas& EstruturasGuardadas() {
    thread_local TEstruturasGuardadas estruturas;
    return estruturas;
}

}  // namespace

TClientDataSet* TClasseNegocio::DataSetEstruturaTabela() const {
    const_cast<TClasseNegocio*>(this)->CopiarDicionario();
    return FDataSetEstruturaTabela;
}

TClientDataSet* TClasseNegocio::DataSetPK() const {
    const_cast<TClasseNegocio*>(this)->CopiarDicionario();
    return FDataSetPK;
}

// The dictionary rows of the table's columns and primary key, into the two datasets.
void TClasseNegocio::LerDicionario(const QString& Tabela) {
    if (!FDataSetEstruturaTabela)
        FDataSetEstruturaTabela = new TClientDataSet(this);
    if (!FDataSetPK)
        FDataSetPK = new TClientDataSet(this);
    FConexaoServidor->AbrirSQLDicionario(
        FConexaoServidor->SQLRetornarEstruturaTabela(Tabela, FConexaoServidor->GetOwnerDB()),
        *FDataSetEstruturaTabela);
    FConexaoServidor->AbrirSQLDicionario(FConexaoServidor->SQLRetornarCamposPK(Tabela),
                                         *FDataSetPK);
}

// The dictionary rows of a structure found kept, read as CarregarEstruturaTabela reads them.
void TClasseNegocio::CopiarDicionario() {
    if (!FDicionarioPendente)
        return;
    FDicionarioPendente = false;
    LerDicionario(FEstrutura.Tabela);
    FDataSetPK->First();
    FDataSetEstruturaTabela->First();
}

void TClasseNegocio::LiberarEstrutura() {
    FDicionarioPendente = false;
    FEstrutura = TEstruturaTabela();
    delete FDataSetEstruturaTabela;
    FDataSetEstruturaTabela = nullptr;
    delete FDataSetPK;
    FDataSetPK = nullptr;
}

void TClasseNegocio::CarregarEstruturaTabela() {
    const QString nome = PegarNomeTabelaSQLLOG();
    if (FEstrutura.Carregada() && FEstrutura.Tabela.compare(nome, Qt::CaseInsensitive) == 0)
        return;
    FDicionarioPendente = false;
    FEstrutura = TEstruturaTabela();
    TEstruturasGuardadas& guardadas = EstruturasGuardadas();
    TChaveEstrutura chave{metaObject(), FConexaoServidor->GeracaoDicionario(), nome};
    if (const auto it = guardadas.find(chave); it != guardadas.end()) {
        FEstrutura = *it->second;
        FDicionarioPendente = true;
        return;
    }
    LerDicionario(nome);

    TEstruturaTabela e;
    for (FDataSetPK->First(); !FDataSetPK->Eof(); FDataSetPK->Next())
        e.ChavePK << FDataSetPK->FieldByName(QStringLiteral("COLUNA"))->AsString().toUpper();
    FDataSetPK->First();

    const TMapaPropriedades& mapa = TMapaPropriedades::DaClasse(metaObject());
    TField* fColuna = FDataSetEstruturaTabela->FieldByName(QStringLiteral("COLUNA"));
    TField* fTipo = FDataSetEstruturaTabela->FieldByName(QStringLiteral("TIPO"));
    TField* fEscala = FDataSetEstruturaTabela->FindField(QStringLiteral("PRECISAO"));
    TField* fTamanho = FDataSetEstruturaTabela->FindField(QStringLiteral("TAMANHO"));
    for (FDataSetEstruturaTabela->First(); !FDataSetEstruturaTabela->Eof();
         FDataSetEstruturaTabela->Next()) {
        TColunaEstrutura c;
        c.Nome = fColuna->AsString().toUpper();
        c.Tipo = fTipo->AsString().trimmed().toUpper();
        try {
            c.TipoAtributo = StringToTipoAtributo(c.Tipo);
            c.TipoValido = true;
        } catch (const EVorstalError&) {
            c.TipoValido = false;
        }
        if (const TPropriedadeMapeada* p = mapa.Procurar(c.Nome)) {
            c.TemPropriedade = true;
            c.Propriedade = *p;
        }
        c.Chave = e.EhChave(c.Nome);
        if (fEscala != nullptr && !fEscala->IsNull())
            c.Escala = int(fEscala->AsInteger());
        if (fTamanho != nullptr && !fTamanho->IsNull())
            c.Tamanho = int(fTamanho->AsInteger());
        e.Colunas.push_back(c);
    }
    FDataSetEstruturaTabela->First();
    e.Tabela = nome;
    FEstrutura = std::move(e);
    // The rows just read are the dictionary's now (a structure read before the connection
    // forgot its rows is not kept under the new number).
    if (!FEstrutura.Colunas.empty() && !FEstrutura.ChavePK.isEmpty() &&
        chave.Geracao == FConexaoServidor->GeracaoDicionario()) {
        // A few hundred classes and tables at most in a run; a bound keeps a long-lived
        // process small.
        constexpr std::size_t kMaximoEstruturas = 1024;
        if (guardadas.size() >= kMaximoEstruturas)
            guardadas.clear();
        guardadas.emplace(std::move(chave), std::make_shared<const TEstruturaTabela>(FEstrutura));
    }
}

QString TClasseNegocio::PegarNomeTabelaSQLLOG() const {
    const QString tabela = PegarNomeTabelaSQL();
    if (FIsLogIntegracao)
        return QStringLiteral("TLG_") + tabela.mid(4);
    return tabela;
}

QString TClasseNegocio::RetornaListaCamposPK() {
    CarregarEstruturaTabela();
    QString r;
    for (const QString& c : FEstrutura.ChavePK)
        r += c + QLatin1Char(';');
    if (FIsLogIntegracao)
        r += QStringLiteral("IDLOG;");
    return r;
}

bool TClasseNegocio::CampoEhBlob(const QString& NomeCampo) {
    return ListaContem(FCamposBlob, NomeCampo);
}

void TClasseNegocio::ManipularDadoAntesOperacao(TRecAtributo& /*RecAtt*/) {}

void TClasseNegocio::CarregarDataSetVazio(TClientDataSet* DataSet) {
    FConexaoServidor->AbrirSQL(SQLDataSetVazio(), *DataSet);
}

// ---------------------------------------------------------------------------------------------
// Key condition and assignments

std::optional<TClasseNegocio::TValorSQL> TClasseNegocio::ValorSQL(const TRecAtributo& Rec,
                                                                  bool Chave, bool Inclusao) {
    const QString& n = Rec.NomeCampo;
    const QVariant& v = Rec.ValorAtual;
    switch (Rec.TipoAtributo) {
        case taString:
            return TValorSQL::Texto(TextoValidado(n, v));
        case taFloat:
            return TValorSQL::Bruto(NumeroSQL(n, v, Rec.Escala));
        case taInteger: {
            const qint64 i = InteiroDe(n, v);
            if (!Chave && i == 0 && ListaContem(FCamposSetNULL, n))
                return TValorSQL::Nulo();
            return TValorSQL::Digitos(InteiroSQL(i));
        }
        case taDate:
            return TValorSQL::DeData(*FConexaoServidor, DataHoraDe(n, v));
        case taDateTime:
            return TValorSQL::DeDataHora(*FConexaoServidor, DataHoraDe(n, v));
        case taMemo:
            if (Chave)
                throw EVorstalError(QStringLiteral(
                    "[TClasseNegocio] Campo do Tipo MEMO não pode ser utilizado como chave de "
                    "pesquisa."));
            // Columns listed in CamposBlob get their text afterwards, in pieces; an update
            // rewrites no other large text.
            if (CampoEhBlob(n))
                return TValorSQL::Nulo();
            if (!Inclusao)
                return std::nullopt;
            return TValorSQL::Texto(TextoValidado(n, v));
        case taImage:
            if (Chave)
                throw EVorstalError(QStringLiteral(
                    "[TClasseNegocio] Campo do Tipo IMAGE não pode ser utilizado como chave de "
                    "pesquisa."));
            return TValorSQL::Texto(Base64(v));
    }
    return std::nullopt;
}

void TClasseNegocio::AnexarChaveOuAtribuicao(const TRecAtributo& Rec, TModoSQL Modo,
                                             TPartesSQL& Condicao, TPartesSQL& Atribuicoes) {
    if (Rec.DesconsiderarCampo)
        return;
    if (Rec.ValorAnterior.isValid() && Rec.ValorAnterior == Rec.ValorAtual)
        return;
    if (!Rec.ChavePrimaria && Modo != TModoSQL::Alteracao)
        return;  // only the update uses the assignment list
    std::optional<TValorSQL> v = ValorSQL(Rec, Rec.ChavePrimaria, false);
    if (!v)
        return;
    TPartesSQL& partes = Rec.ChavePrimaria ? Condicao : Atribuicoes;
    partes.Separar(Rec.ChavePrimaria ? QLatin1String(" AND ") : QLatin1String(", "));
    partes.Anexar(Rec.NomeCampo);
    // A null the class asks for (zero of a CamposSetNULL column, a large text written later)
    // is written "= null".
    const bool nuloPedido =
        !Rec.ChavePrimaria && (Rec.TipoAtributo == taMemo ||
                               (Rec.TipoAtributo == taInteger && !v->Parametro.has_value()));
    partes.Anexar(nuloPedido ? u"= " : u"=");
    partes.Anexar(std::move(*v), *FConexaoServidor, FInstrucao.Valores);
}

void TClasseNegocio::MontarChaveEAtribuicoes(TModoSQL Modo, TPartesSQL& Condicao,
                                             TPartesSQL& Atribuicoes) {
    FInstrucao.Limpar();
    for (const TColunaEstrutura& c : FEstrutura.Colunas) {
        if (!c.TemPropriedade && Modo != TModoSQL::Ler)
            continue;
        if (!c.TemPropriedade && !c.Chave)
            continue;  // a read without property contributes nothing but to the key
        try {
            TRecAtributo rec;
            rec.NomeCampo = c.Nome;
            if (!c.TipoValido)
                StringToTipoAtributo(c.Tipo);  // raises the invalid-type error
            rec.TipoAtributo = c.TipoAtributo;
            rec.Escala = c.Escala;
            rec.Tipoperacao = FTipoOperacao;
            if (c.TemPropriedade)
                rec.ValorAtual = NumeroBrutoDaColuna(c) ? NumeroBruto(*this, c.Propriedade)
                                                        : LerPropriedade(c.Propriedade);
            if (Modo == TModoSQL::Exclusao && c.TipoAtributo == taInteger) {
                bool ok = false;
                qint64 n = 0;
                if (EhInteiro(rec.ValorAtual.typeId()))
                    n = rec.ValorAtual.toLongLong();
                else {
                    n = Texto(rec.ValorAtual).trimmed().toLongLong(&ok);
                    if (!ok)
                        n = 0;
                }
                rec.ValorAtual = QVariant(n);
            }
            ManipularDadoAntesOperacao(rec);
            rec.ChavePrimaria = c.Chave;
            if (Modo == TModoSQL::Alteracao && !c.Chave && c.TemPropriedade)
                ConferirCabeNaColuna(c, rec.ValorAtual);
            if (!c.TemPropriedade && rec.ValorAtual == QVariant())
                continue;  // a key column without property, left as it was by the hook
            AnexarChaveOuAtribuicao(rec, Modo, Condicao, Atribuicoes);
        } catch (const EVorstalException& e) {
            GravarLog(tlErro, kAtencaoProgramador + e.Message, true);
            throw;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Statements

QString TClasseNegocio::SQLLer() {
    CarregarEstruturaTabela();
    TPartesSQL condicao, atribuicoes;
    MontarChaveEAtribuicoes(TModoSQL::Ler, condicao, atribuicoes);
    // Kept with its values apart too: Ler sends it so, unless a subclass wrote its own.
    return Registrar(
        QStringLiteral("select * from ") + PegarNomeTabelaSQL() + QStringLiteral(" where "),
        condicao, QString());
}

QString TClasseNegocio::Registrar(const QString& Inicio, const TPartesSQL& Partes,
                                  const QString& Fim) {
    FInstrucao.Literal = Inicio + Partes.Literal + Fim;
    FInstrucao.Texto = Inicio + Partes.Texto + Fim;
    return FInstrucao.Literal;
}

int TClasseNegocio::ExecutarInstrucao(const QString& sql) {
    // The statement as the base wrote it goes with its values bound; one a subclass wrote or
    // changed goes as it is.
    const bool parametrizada = !FInstrucao.Vazia() && FInstrucao.Literal == sql;
    const int linhas =
        parametrizada ? FConexaoServidor->ExecutarInstrucao(FInstrucao, int(Flog_linha_arquivo))
                      : FConexaoServidor->ExecutarSQL(sql, int(Flog_linha_arquivo));
    FInstrucao.Limpar();
    return linhas;
}

namespace {
QString TextoEstruturaAusente(const QString& tabela) {
    return QStringLiteral("Não foi encontrada a estrutura da entidade ( ") + tabela +
           QStringLiteral(" ) na base de dados");
}
}  // namespace

QString TClasseNegocio::MontarSQLAlteracao() {
    if (FEstrutura.Colunas.empty())
        throw EVorstalDBAlert(TextoEstruturaAusente(PegarNomeTabelaSQL()));
    TPartesSQL condicao, atribuicoes;
    MontarChaveEAtribuicoes(TModoSQL::Alteracao, condicao, atribuicoes);
    if (atribuicoes.Vazia()) {
        FInstrucao.Limpar();
        return QString();
    }
    // The markers number the values in column order, wherever they stand in the text.
    atribuicoes.Anexar(u" where ");
    atribuicoes.Literal += condicao.Literal;
    atribuicoes.Texto += condicao.Texto;
    return Registrar(QStringLiteral("update ") + PegarNomeTabelaSQLLOG() + QStringLiteral(" set "),
                     atribuicoes, QString());
}

QString TClasseNegocio::MontarSQLExcluir() {
    if (FEstrutura.Colunas.empty())
        throw EVorstalDBAlert(TextoEstruturaAusente(PegarNomeTabelaSQL()));
    TPartesSQL condicao, atribuicoes;
    MontarChaveEAtribuicoes(TModoSQL::Exclusao, condicao, atribuicoes);
    return Registrar(
        QStringLiteral("delete from ") + PegarNomeTabelaSQLLOG() + QStringLiteral(" where "),
        condicao, QString());
}

QString TClasseNegocio::MontarSQLExcluirPorChave() {
    return MontarSQLExcluir();
}

void TClasseNegocio::AnexarInclusao(const TRecAtributo& Rec, TPartesSQL& Colunas,
                                    TPartesSQL& Valores) {
    if (Rec.DesconsiderarCampo || ValorVazio(Rec.ValorAtual))
        return;
    std::optional<TValorSQL> v = ValorSQL(Rec, false, true);
    if (!v)
        return;
    // The row writes its values only; the columns and markers come from its shape.
    Colunas.Nomes.push_back(Rec.NomeCampo);
    Colunas.Formas += v->Forma == TValorSQL::Data       ? kFormaData
                      : v->Forma == TValorSQL::DataHora ? kFormaDataHora
                                                        : kFormaSimples;
    if (!Valores.Literal.isEmpty())
        Valores.Literal += QLatin1Char(',');
    v->AnexarLiteral(Valores.Literal);
    FInstrucao.Valores.push_back(std::move(v->Parametro));
}

QHash<QString, QVariant> TClasseNegocio::AjustesAoLog() {
    QHash<QString, QVariant> ajustes;
    QStringList ajustadas;
    int tamanhoMensagem = -1;
    for (const TColunaEstrutura& c : FEstrutura.Colunas) {
        if (!c.TemPropriedade || !c.TipoValido || c.Tamanho <= 0)
            continue;
        if (c.Nome == QLatin1String("LOG_MSG")) {
            tamanhoMensagem = c.Tamanho;
            continue;
        }
        try {
            const QVariant v = NumeroBrutoDaColuna(c) ? NumeroBruto(*this, c.Propriedade)
                                                      : LerPropriedade(c.Propriedade);
            if (ValorVazio(v))
                continue;
            if (c.TipoAtributo == taString) {
                const QString t = Texto(v);
                if (t.size() > c.Tamanho) {
                    ajustes.insert(c.Nome, CortadoAoLog(t, c.Tamanho));
                    ajustadas << c.Nome;
                }
            } else if (c.TipoAtributo == taFloat || c.TipoAtributo == taInteger) {
                const QByteArray n = c.TipoAtributo == taInteger ? InteiroSQL(InteiroDe(c.Nome, v))
                                                                 : NumeroSQL(c.Nome, v, c.Escala);
                if (DigitosInteiros(n) > c.Tamanho - std::max(c.Escala, 0)) {
                    ajustes.insert(c.Nome, QVariant());
                    ajustadas << c.Nome + QStringLiteral(" (") + QString::fromLatin1(n) +
                                     QStringLiteral(", deixado vazio)");
                }
            }
        } catch (const std::exception&) {
            // A value that cannot be read is left to the insert, which tells the programmer.
        }
    }
    const QString nota = ajustadas.isEmpty()
                             ? QString()
                             : QStringLiteral(" [cortado no log: ") +
                                   ajustadas.join(QStringLiteral(", ")) + QLatin1Char(']');
    QString mensagem = Flog_msg + nota;
    if (tamanhoMensagem > 0 && mensagem.size() > tamanhoMensagem)
        mensagem = nota.size() < tamanhoMensagem
                       ? CortadoAoMeio(Flog_msg, tamanhoMensagem - int(nota.size())) + nota
                       : CortadoAoLog(mensagem, tamanhoMensagem);
    if (mensagem != Flog_msg)
        ajustes.insert(QStringLiteral("LOG_MSG"), mensagem);
    return ajustes;
}

QString TClasseNegocio::MontarSQLInclusao() {
    if (FEstrutura.Colunas.empty())
        throw EVorstalAlert(TextoEstruturaAusente(PegarNomeTabelaSQL()));
    FInstrucao.Limpar();
    TPartesSQL colunas, valores;
    colunas.Formas.reserve(qsizetype(FEstrutura.Colunas.size()));
    colunas.Nomes.reserve(FEstrutura.Colunas.size());
    FInstrucao.Valores.reserve(FEstrutura.Colunas.size());
    valores.Literal.reserve(qsizetype(FEstrutura.Colunas.size()) * 8);
    const QHash<QString, QVariant> ajustes =
        FIsLogIntegracao ? AjustesAoLog() : QHash<QString, QVariant>();
    for (const TColunaEstrutura& c : FEstrutura.Colunas) {
        if (!c.TemPropriedade)
            continue;
        const qsizetype antes = colunas.Formas.size();
        QVariant lido;
        try {
            TRecAtributo rec;
            rec.NomeCampo = c.Nome;
            if (!c.TipoValido)
                StringToTipoAtributo(c.Tipo);
            rec.TipoAtributo = c.TipoAtributo;
            rec.Escala = c.Escala;
            rec.Tipoperacao = FTipoOperacao;
            const auto ajuste = ajustes.constFind(c.Nome);
            rec.ValorAtual = ajuste != ajustes.constEnd() ? ajuste.value()
                             : NumeroBrutoDaColuna(c)     ? NumeroBruto(*this, c.Propriedade)
                                                          : LerPropriedade(c.Propriedade);
            lido = rec.ValorAtual;
            rec.DesconsiderarCampo = c.TipoAtributo == taString && ValorVazio(rec.ValorAtual);
            ManipularDadoAntesOperacao(rec);
            lido = rec.ValorAtual;
            // The log row keeps what was refused, made to fit (AjustesAoLog).
            if (!FIsLogIntegracao && !rec.DesconsiderarCampo)
                ConferirCabeNaColuna(c, rec.ValorAtual);
            AnexarInclusao(rec, colunas, valores);
        } catch (const EValorNaoGravavel&) {
            throw;
        } catch (const std::exception& e) {
            const QString msg = MensagemExcecao(e);
            // A value given that does not convert refuses the row: the row is never stored
            // without a column it was given.
            if (c.TipoValido && !FIsLogIntegracao && !ValorVazio(lido))
                throw EValorNaoGravavel(QStringLiteral("O valor '%1' do campo %2 não pode ser "
                                                       "gravado: %3")
                                            .arg(Texto(lido), c.Nome, msg));
            // A column of a kind the class does not write is left out, but the programmer is
            // told.
            GravarLog(tlErro,
                      kAtencaoProgramador + QString::fromLatin1(metaObject()->className()) +
                          QStringLiteral(" - campo ") + c.Nome +
                          QStringLiteral(" deixado fora da inclusão: ") + msg,
                      true);
        }
        if (colunas.Formas.size() == antes)
            colunas.Formas += kColunaFora;
    }
    const TFormaInclusao& forma =
        FormaInclusao(PegarNomeTabelaSQLLOG(), *FConexaoServidor, colunas.Nomes, colunas.Formas);
    FInstrucao.Literal.reserve(forma.Inicio.size() + valores.Literal.size() + 1);
    FInstrucao.Literal += forma.Inicio;
    FInstrucao.Literal += valores.Literal;
    FInstrucao.Literal += QLatin1Char(')');
    FInstrucao.Texto = forma.Texto;
    return FInstrucao.Literal;
}

QString TClasseNegocio::MontarSQLInclusaoIntegracao(TClientDataSet* /*DataSet*/) {
    return QString();
}

QString TClasseNegocio::SQLListaCadastro() {
    return QStringLiteral("select * from ") + PegarNomeTabelaSQL();
}

QString TClasseNegocio::SQLPesquisaPadrao() {
    return SQLListaCadastro();
}

QString TClasseNegocio::DataSetToSQLListaCadastro() {
    return SQLListaCadastro();
}

QString TClasseNegocio::SQLDataSetVazio() {
    return QStringLiteral("select * from ") + PegarNomeTabelaSQL() + QStringLiteral(" where 0=1 ");
}

QString TClasseNegocio::MontarSQLDataSet() {
    return SQLDataSetVazio();
}
