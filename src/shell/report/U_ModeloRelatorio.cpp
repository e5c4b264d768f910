/*
 * Turns the XML of a report template into a TModeloRelatorio, in a single forward pass over the
 * stream. CarregarArquivo reads the bytes and hands them to CarregarXml, which runs a
 * TLeitorModelo over them; its Ler walks the root element and calls one reading method per page,
 * band and object. Attribute helpers check each value as it is read, and a fault stops the reading
 * with a TErroForma, which CarregarXml turns into an EVorstalError. The expressions inside texts
 * are kept as written and not examined here.
 */
#include "U_ModeloRelatorio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QXmlStreamReader>
#include <cmath>

#include "U_VorstalException.h"

namespace {

// The largest number a template may hold: ten metres, in millimetres.
constexpr double kLimiteNumero = 10000;

// A fault in the form, with the line it was found on.
struct TErroForma {
    // Falhar writes the line number into this text; the margin check in Ler throws without one, as
    // it concerns the finished page and not a place in the file.
    QString Texto;
};

// Every reading method for an element starts with the stream on that element's start tag and must
// leave it on the matching end tag, otherwise the caller's loop would take its children for
// siblings. Attributes can be read only while the stream is still on the start tag, so they come
// before any child or text is read.
class TLeitorModelo {
  public:
    TLeitorModelo(const QByteArray& xml, QString pastaImagens)
        : xml_(xml), pastaImagens_(std::move(pastaImagens)) {}

    TModeloRelatorio Ler() {
        TModeloRelatorio modelo;
        if (!xml_.readNextStartElement())
            Falhar(QStringLiteral("o arquivo não tem o elemento <Relatorio>"));
        if (xml_.name() != QLatin1String("Relatorio"))
            Falhar(QStringLiteral("o elemento raiz deve ser <Relatorio>, não <%1>")
                       .arg(xml_.name().toString()));
        // A file without the attribute counts as format 1; any other value is refused before the
        // bands are read.
        const QString versao = Atributo(QStringLiteral("formato"), QStringLiteral("1"));
        if (versao != QLatin1String("1"))
            Falhar(QStringLiteral("versão de formato %1 não suportada").arg(versao));
        modelo.Titulo = Atributo(QStringLiteral("titulo"));
        modelo.VariavelPrimeiraPagina = Atributo(QStringLiteral("primeiraPagina")).trimmed();
        bool temPagina = false;
        // Page and bands may come in any order. Without a Pagina element the model keeps its
        // default sheet, A4 with margins of 10 mm.
        while (xml_.readNextStartElement()) {
            if (xml_.name() == QLatin1String("Pagina")) {
                if (temPagina)
                    Falhar(QStringLiteral("mais de um elemento <Pagina>"));
                temPagina = true;
                modelo.Pagina = LerPagina();
            } else if (xml_.name() == QLatin1String("Banda")) {
                modelo.Bandas.push_back(LerBanda());
            } else {
                ElementoDesconhecido();
            }
        }
        // readNextStartElement returns false both at the end tag and on malformed XML, so the
        // loops here and in LerBanda end quietly on an error. This check keeps a half-read
        // template from being returned.
        if (xml_.hasError())
            Falhar(xml_.errorString());
        // Checked once the whole file is read, so the default page is covered too. A width of 210
        // with side margins of 10 leaves 190; side margins of 105 each would leave 0 and be
        // refused.
        const TPaginaModelo& p = modelo.Pagina;
        if (p.Largura - p.MargemEsquerda - p.MargemDireita <= 0 ||
            p.Altura - p.MargemSuperior - p.MargemInferior <= 0)
            throw TErroForma{QStringLiteral("as margens não deixam área para imprimir")};
        return modelo;
    }

    qint64 Linha() const { return xml_.lineNumber(); }

  private:
    // Being noreturn, it lets a method that returns a value end in a call to it. The message goes
    // in after the line number, so a "%1" quoted from the file is not filled in by mistake.
    [[noreturn]] void Falhar(const QString& texto) const {
        throw TErroForma{QStringLiteral("linha %1: %2").arg(xml_.lineNumber()).arg(texto)};
    }
    [[noreturn]] void ElementoDesconhecido() const {
        Falhar(QStringLiteral("elemento <%1> desconhecido").arg(xml_.name().toString()));
    }

    // The default stands in only for an absent attribute. One that is present but empty gives an
    // empty text, so formato="" on the root fails instead of meaning "1".
    QString Atributo(const QString& nome, const QString& padrao = QString()) const {
        const QXmlStreamAttributes a = xml_.attributes();
        return a.hasAttribute(nome) ? a.value(nome).toString() : padrao;
    }
    bool Tem(const QString& nome) const { return xml_.attributes().hasAttribute(nome); }

    // Measures accept a decimal point or a decimal comma. Every number is finite and within
    // ten metres either way, so nothing laid out from it can grow without bound.
    double Numero(const QString& nome, double padrao, bool positivo = false) const {
        // The default is returned without the checks below, so callers must pass one that is
        // already valid.
        if (!Tem(nome))
            return padrao;
        QString t = Atributo(nome).trimmed();
        // "12,5" is read as 12.5. Thousands separators are not supported: "1.234,5" becomes
        // "1.234.5" and is refused.
        t.replace(QLatin1Char(','), QLatin1Char('.'));
        bool ok = false;
        const double v = t.toDouble(&ok);
        if (!ok || !std::isfinite(v) || (positivo && v < 0))
            Falhar(QStringLiteral("valor \"%1\" inválido no atributo %2 do elemento <%3>")
                       .arg(Atributo(nome), nome, xml_.name().toString()));
        // The limit itself is allowed: 10000 passes, 10000.5 does not.
        if (std::abs(v) > kLimiteNumero)
            Falhar(QStringLiteral("valor \"%1\" fora do limite no atributo %2 do elemento <%3> "
                                  "(de -%4 a %4)")
                       .arg(Atributo(nome), nome, xml_.name().toString())
                       .arg(kLimiteNumero));
        return v;
    }
    // Case and outer spaces do not matter, but a present value outside the two lists, an empty one
    // included, is an error and does not fall back to the default.
    bool Logico(const QString& nome, bool padrao) const {
        if (!Tem(nome))
            return padrao;
        const QString t = Atributo(nome).trimmed().toLower();
        if (t == QLatin1String("sim") || t == QLatin1String("true") || t == QLatin1String("1"))
            return true;
        if (t == QLatin1String("nao") || t == QString::fromUtf8("não") ||
            t == QLatin1String("false") || t == QLatin1String("0"))
            return false;
        Falhar(QStringLiteral("valor \"%1\" inválido no atributo %2 (use sim ou nao)")
                   .arg(Atributo(nome), nome));
    }
    // Takes what QColor understands, such as "red" or "#FF0000". The default may be an invalid
    // colour, which LerRetangulo uses to mean no filling.
    QColor Cor(const QString& nome, const QColor& padrao) const {
        if (!Tem(nome))
            return padrao;
        const QColor c = QColor::fromString(Atributo(nome).trimmed());
        if (!c.isValid())
            Falhar(QStringLiteral("cor \"%1\" inválida no atributo %2").arg(Atributo(nome), nome));
        return c;
    }

    TPaginaModelo LerPagina() {
        TPaginaModelo p;
        // The size name is compared in capitals, so "a4" works; orientacao below must be written
        // in lower case.
        const QString tamanho = Atributo(QStringLiteral("tamanho"), QStringLiteral("A4")).toUpper();
        if (tamanho == QLatin1String("A4")) {
            p.Largura = 210;
            p.Altura = 297;
        } else if (tamanho == QLatin1String("A3")) {
            p.Largura = 297;
            p.Altura = 420;
        } else if (tamanho == QLatin1String("CARTA")) {
            p.Largura = 215.9;
            p.Altura = 279.4;
        } else if (tamanho == QString::fromUtf8("OFICIO") ||
                   tamanho == QString::fromUtf8("OFÍCIO")) {
            p.Largura = 215.9;
            p.Altura = 355.6;
        } else {
            Falhar(QStringLiteral("tamanho de página \"%1\" desconhecido").arg(tamanho));
        }
        // The named size serves as the default for each measure, so either one can be overridden
        // alone: A4 with altura 100 gives 210 x 100.
        p.Largura = Numero(QStringLiteral("largura"), p.Largura, true);
        p.Altura = Numero(QStringLiteral("altura"), p.Altura, true);
        const QString orientacao =
            Atributo(QStringLiteral("orientacao"), QStringLiteral("retrato"));
        // The swap comes after the explicit measures and applies to them as well: A4 becomes 297 x
        // 210, and largura 100 with altura 150 becomes 150 x 100. The margins are read afterwards
        // and are not swapped, so they refer to the sheet as turned.
        if (orientacao == QLatin1String("paisagem"))
            std::swap(p.Largura, p.Altura);
        else if (orientacao != QLatin1String("retrato"))
            Falhar(QStringLiteral("orientação \"%1\" desconhecida (use retrato ou paisagem)")
                       .arg(orientacao));
        p.MargemEsquerda = Numero(QStringLiteral("margemEsquerda"), p.MargemEsquerda, true);
        p.MargemSuperior = Numero(QStringLiteral("margemSuperior"), p.MargemSuperior, true);
        p.MargemDireita = Numero(QStringLiteral("margemDireita"), p.MargemDireita, true);
        p.MargemInferior = Numero(QStringLiteral("margemInferior"), p.MargemInferior, true);
        // Moves to the end tag of Pagina; elements inside it are passed over without an error.
        xml_.skipCurrentElement();
        return p;
    }

    TBandaModelo LerBanda() {
        TBandaModelo b;
        const QString tipo = Atributo(QStringLiteral("tipo"));
        // The names must match exactly, capitals included. A new kind of band needs a row here as
        // well as its value in TTipoBanda, or templates naming it are refused.
        static const struct {
            const char* nome;
            TTipoBanda tipo;
        } kTipos[] = {{"TituloRelatorio", TTipoBanda::TituloRelatorio},
                      {"CabecalhoPagina", TTipoBanda::CabecalhoPagina},
                      {"CabecalhoColunas", TTipoBanda::CabecalhoColunas},
                      {"Dados", TTipoBanda::Dados},
                      {"Sumario", TTipoBanda::Sumario},
                      {"RodapePagina", TTipoBanda::RodapePagina},
                      {"CabecalhoGrupo", TTipoBanda::CabecalhoGrupo},
                      {"RodapeGrupo", TTipoBanda::RodapeGrupo}};
        bool achou = false;
        for (const auto& t : kTipos) {
            if (tipo == QLatin1String(t.nome)) {
                b.Tipo = t.tipo;
                achou = true;
            }
        }
        if (!achou)
            Falhar(QStringLiteral("tipo de banda \"%1\" desconhecido").arg(tipo));
        b.Nome = Atributo(QStringLiteral("nome"));
        b.Altura = Numero(QStringLiteral("altura"), 0, true);
        b.Esticar = Logico(QStringLiteral("esticar"), false);
        b.DataSet = Atributo(QStringLiteral("dataset")).trimmed();
        if (b.Tipo == TTipoBanda::Dados && b.DataSet.isEmpty())
            Falhar(QStringLiteral("a banda de dados precisa do atributo dataset"));
        b.Condicao = Atributo(QStringLiteral("condicao")).trimmed();
        // Both group kinds need the two attributes: the dataset says which rows are grouped and
        // condicao which field is watched for a change.
        if ((b.Tipo == TTipoBanda::CabecalhoGrupo || b.Tipo == TTipoBanda::RodapeGrupo) &&
            (b.DataSet.isEmpty() || b.Condicao.isEmpty()))
            Falhar(QStringLiteral("a banda de grupo precisa dos atributos dataset e condicao"));
        b.Mestre = Atributo(QStringLiteral("mestre")).trimmed();
        // Without mestre, ligacao is ignored. The name in mestre is not compared with the other
        // bands here.
        if (!b.Mestre.isEmpty()) {
            // "DETALHE=MESTRE;..." pairs of field names.
            const QString ligacao = Atributo(QStringLiteral("ligacao"));
            // "ITEM=COD;ANO=ANO" gives CamposDetalhe ITEM, ANO and CamposMestre COD, ANO. A
            // trailing ";" is harmless, while "ITEM", "ITEM=" or "A=B=C" is refused.
            for (const QString& par : ligacao.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
                const QStringList lados = par.split(QLatin1Char('='));
                if (lados.size() != 2 || lados[0].trimmed().isEmpty() ||
                    lados[1].trimmed().isEmpty())
                    Falhar(QStringLiteral("ligação \"%1\" inválida").arg(par));
                // Both lists grow together, so they have the same length and the same index pairs
                // a detail field with its master field.
                b.CamposDetalhe << lados[0].trimmed();
                b.CamposMestre << lados[1].trimmed();
            }
            // An absent ligacao, or one made only of semicolons, leaves the lists empty and is
            // caught here.
            if (b.Tipo != TTipoBanda::Dados || b.CamposDetalhe.isEmpty())
                Falhar(QStringLiteral("a banda de detalhe precisa ser de dados e ter ligacao"));
        }
        while (xml_.readNextStartElement()) {
            // The name is a view into the reader, good only until the stream moves on, so it is
            // compared before an object is read. Objects are kept in file order.
            const auto nome = xml_.name();
            if (nome == QLatin1String("Texto"))
                b.Objetos.push_back(LerTexto());
            else if (nome == QLatin1String("Linha"))
                b.Objetos.push_back(LerLinha());
            else if (nome == QLatin1String("Retangulo"))
                b.Objetos.push_back(LerRetangulo());
            else if (nome == QLatin1String("Imagem"))
                b.Objetos.push_back(LerImagem());
            else
                ElementoDesconhecido();
        }
        return b;
    }

    // x and y may be negative; the width and height may not. Each one left out is 0.
    QRectF Area() const {
        return QRectF(Numero(QStringLiteral("x"), 0), Numero(QStringLiteral("y"), 0),
                      Numero(QStringLiteral("largura"), 0, true),
                      Numero(QStringLiteral("altura"), 0, true));
    }

    TObjetoModelo LerTexto() {
        TObjetoModelo o;
        o.Tipo = TTipoObjeto::Texto;
        o.Nome = Atributo(QStringLiteral("nome"));
        o.Visivel = Atributo(QStringLiteral("visivel")).trimmed();
        o.Area = Area();
        o.Formato = Atributo(QStringLiteral("formato"));
        o.Fonte.Familia = Atributo(QStringLiteral("fonte"), o.Fonte.Familia);
        o.Fonte.Tamanho = Numero(QStringLiteral("tamanho"), o.Fonte.Tamanho, true);
        // Numero lets zero through, and a font cannot have that size.
        if (o.Fonte.Tamanho <= 0)
            Falhar(QStringLiteral("tamanho de fonte deve ser maior que zero"));
        o.Fonte.Negrito = Logico(QStringLiteral("negrito"), false);
        o.Fonte.Italico = Logico(QStringLiteral("italico"), false);
        o.Fonte.Sublinhado = Logico(QStringLiteral("sublinhado"), false);
        o.Cor = Cor(QStringLiteral("cor"), o.Cor);
        o.Quebrar = Logico(QStringLiteral("quebrar"), false);
        o.Esticar = Logico(QStringLiteral("esticar"), false);
        // Stretching turns wrapping on unless the template says otherwise: esticar="sim" alone
        // gives Quebrar true, and with quebrar="nao" it stays false.
        if (o.Esticar)
            o.Quebrar = Logico(QStringLiteral("quebrar"), true);

        const QString h = Atributo(QStringLiteral("alinhamento"), QStringLiteral("esquerda"));
        // One horizontal flag and one vertical flag are joined with OR; without either attribute
        // the result is AlignLeft with AlignTop.
        int alinhamento = 0;
        if (h == QLatin1String("esquerda"))
            alinhamento = Qt::AlignLeft;
        else if (h == QLatin1String("centro"))
            alinhamento = Qt::AlignHCenter;
        else if (h == QLatin1String("direita"))
            alinhamento = Qt::AlignRight;
        else
            Falhar(QStringLiteral("alinhamento \"%1\" desconhecido (use esquerda, centro ou "
                                  "direita)")
                       .arg(h));
        const QString v = Atributo(QStringLiteral("vertical"), QStringLiteral("topo"));
        if (v == QLatin1String("topo"))
            alinhamento |= Qt::AlignTop;
        else if (v == QLatin1String("meio"))
            alinhamento |= Qt::AlignVCenter;
        else if (v == QLatin1String("base"))
            alinhamento |= Qt::AlignBottom;
        else
            Falhar(QStringLiteral("alinhamento vertical \"%1\" desconhecido (use topo, meio ou "
                                  "base)")
                       .arg(v));
        o.Alinhamento = alinhamento;
        // Read last, because it moves the stream to the end tag and the attributes are then gone.
        // The text is kept with its spaces and line breaks, and an element inside it is an error.
        o.Texto = xml_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (xml_.hasError())
            Falhar(xml_.errorString());
        return o;
    }

    TObjetoModelo LerLinha() {
        TObjetoModelo o;
        o.Tipo = TTipoObjeto::Linha;
        o.Nome = Atributo(QStringLiteral("nome"));
        o.Visivel = Atributo(QStringLiteral("visivel")).trimmed();
        // The ends may come in any order and may have negative coordinates; no length is required.
        o.Linha = QLineF(Numero(QStringLiteral("x1"), 0), Numero(QStringLiteral("y1"), 0),
                         Numero(QStringLiteral("x2"), 0), Numero(QStringLiteral("y2"), 0));
        o.Espessura = Numero(QStringLiteral("espessura"), o.Espessura, true);
        o.Cor = Cor(QStringLiteral("cor"), o.Cor);
        xml_.skipCurrentElement();
        return o;
    }

    TObjetoModelo LerRetangulo() {
        TObjetoModelo o;
        o.Tipo = TTipoObjeto::Retangulo;
        o.Nome = Atributo(QStringLiteral("nome"));
        o.Visivel = Atributo(QStringLiteral("visivel")).trimmed();
        o.Area = Area();
        o.Espessura = Numero(QStringLiteral("espessura"), o.Espessura, true);
        o.Cor = Cor(QStringLiteral("cor"), o.Cor);
        // An absent attribute leaves the colour invalid, which the model takes as not filled.
        o.Preenchimento = Cor(QStringLiteral("preenchimento"), QColor());
        xml_.skipCurrentElement();
        return o;
    }

    // The picture is decoded here, so a file that is absent or damaged fails when the template is
    // loaded and not when the report is printed.
    TObjetoModelo LerImagem() {
        TObjetoModelo o;
        o.Tipo = TTipoObjeto::Imagem;
        o.Nome = Atributo(QStringLiteral("nome"));
        o.Visivel = Atributo(QStringLiteral("visivel")).trimmed();
        o.Area = Area();
        o.Proporcional = Logico(QStringLiteral("proporcional"), true);
        const QString arquivo = Atributo(QStringLiteral("arquivo"));
        const QString dados = xml_.readElementText(QXmlStreamReader::ErrorOnUnexpectedElement);
        if (xml_.hasError())
            Falhar(xml_.errorString());
        // arquivo wins over embedded data when both are given. A relative name is joined to
        // pastaImagens_.
        if (!arquivo.isEmpty()) {
            const QString caminho = QDir(pastaImagens_).filePath(arquivo);
            if (!o.Imagem.load(caminho))
                Falhar(QStringLiteral("não foi possível ler a imagem %1").arg(caminho));
        } else {
            // fromBase64 skips characters outside its alphabet, so the data may be broken over
            // several lines. With neither a file nor data the bytes are empty and the load fails.
            const QByteArray bytes = QByteArray::fromBase64(dados.trimmed().toLatin1());
            if (!o.Imagem.loadFromData(bytes))
                Falhar(QStringLiteral("a imagem embutida não é uma imagem válida"));
        }
        return o;
    }

    QXmlStreamReader xml_;
    QString pastaImagens_;
};

}  // namespace

// The pointer leads into Bandas, so it is good only while the model lives and that vector is
// unchanged. For kinds that may appear several times, such as Dados, go through Bandas instead.
const TBandaModelo* TModeloRelatorio::Banda(TTipoBanda tipo) const {
    for (const TBandaModelo& b : Bandas)
        if (b.Tipo == tipo)
            return &b;
    return nullptr;
}

TModeloRelatorio TModeloRelatorio::CarregarXml(const QByteArray& xml, const QString& origem,
                                               const QString& pastaImagens) {
    // TErroForma is local to this source, so it must not get past this point; its text becomes the
    // second argument of the error callers see.
    try {
        TLeitorModelo leitor(xml, pastaImagens);
        return leitor.Ler();
    } catch (const TErroForma& e) {
        throw EVorstalError(
            QStringLiteral("O modelo de relatório %1 não está no formato esperado.").arg(origem),
            e.Texto);
    }
}

TModeloRelatorio TModeloRelatorio::CarregarArquivo(const QString& caminho) {
    QFile arquivo(caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EVorstalError(
            QStringLiteral("Não foi possível abrir o modelo de relatório %1.").arg(caminho),
            arquivo.errorString());
    // Passing the template's absolute folder lets picture names be found whatever the current
    // directory is.
    return CarregarXml(arquivo.readAll(), caminho, QFileInfo(caminho).absolutePath());
}
