#include "U_ArvoreXml.h"

#include <QXmlStreamReader>

#include "U_LeitorXml.h"

namespace {

[[noreturn]] void Recusar(const QXmlStreamReader& Leitor, const QString& Motivo) {
    throw EConversaoXml(QStringLiteral("%1 (linha %2, coluna %3)")
                            .arg(Motivo)
                            .arg(Leitor.lineNumber())
                            .arg(Leitor.columnNumber()));
}

bool SoBrancos(QStringView Texto) {
    for (const QChar c : Texto)
        if (c.unicode() > 32)
            return false;
    return true;
}

}  // namespace

QString TArvoreXml::MotivoProfundidade(QStringView Elemento) {
    return QStringLiteral(
               "Elemento <%1> aninhado em mais de %2 níveis: os leiautes dos documentos fiscais "
               "não chegam a tanto")
        .arg(Elemento)
        .arg(ProfundidadeMaxima);
}

void TArvoreXml::Limpar() {
    FFonte.clear();
    FReserva.clear();
    FElementos.clear();
    FAtributos.clear();
}

qsizetype TArvoreXml::Guardar(QStringView Trecho) {
    const qsizetype onde = FReserva.size();
    FReserva.append(Trecho);
    return onde;
}

void TArvoreXml::Ler(const QString& Texto) {
    Limpar();
    // Blanks and a byte order mark before the document are no content, as for the examination.
    qsizetype inicio = 0;
    while (inicio < Texto.size() &&
           (Texto.at(inicio).isSpace() || Texto.at(inicio) == QChar(0xFEFF)))
        ++inicio;
    FFonte = inicio > 0 ? Texto.mid(inicio) : Texto;
    FReserva.reserve(FFonte.size() / 2);
    FElementos.reserve(size_t(FFonte.size() / 24));
    QXmlStreamReader leitor(FFonte);
    int atual = -1;
    // The character data of each open element, by depth, gathered piece by piece (a comment, a
    // processing instruction or a child splits it) and kept whole when the element closes: no
    // piece is copied again, whatever the number of pieces.
    std::vector<QString> textos;
    size_t profundidade = 0;
    try {
        while (!leitor.atEnd()) {
            const QXmlStreamReader::TokenType token = leitor.readNext();
            switch (token) {
                case QXmlStreamReader::DTD:
                    Recusar(leitor, QStringLiteral("Declaração DOCTYPE não é aceita"));
                case QXmlStreamReader::EntityReference:
                    Recusar(leitor, QStringLiteral("Referência a entidade não é aceita: &%1;")
                                        .arg(leitor.name().toString()));
                case QXmlStreamReader::StartElement: {
                    if (profundidade >= size_t(ProfundidadeMaxima))
                        Recusar(leitor, MotivoProfundidade(leitor.name()));
                    if (textos.size() <= profundidade)
                        textos.emplace_back();
                    textos[profundidade].truncate(0);
                    ++profundidade;
                    TElemento e;
                    e.Pai = atual;
                    // The opening tag ends here; no "<" stands within it after its first.
                    e.Inicio = FFonte.lastIndexOf(
                        QLatin1Char('<'), std::max<qsizetype>(leitor.characterOffset() - 1, 0));
                    e.TamanhoNome = leitor.name().size();
                    e.Nome = Guardar(leitor.name());
                    e.PrimeiroAtributo = int(FAtributos.size());
                    for (const QXmlStreamAttribute& a : leitor.attributes()) {
                        TAtributo t;
                        t.TamanhoNome = a.name().size();
                        t.Nome = Guardar(a.name());
                        t.TamanhoValor = a.value().size();
                        t.Valor = Guardar(a.value());
                        FAtributos.push_back(t);
                    }
                    e.FimAtributos = int(FAtributos.size());
                    FElementos.push_back(e);
                    atual = int(FElementos.size()) - 1;
                    break;
                }
                case QXmlStreamReader::Characters:
                    if (atual >= 0)
                        textos[profundidade - 1].append(leitor.text());
                    break;
                case QXmlStreamReader::EndElement: {
                    TElemento& e = FElementos[size_t(atual)];
                    const QString& texto = textos[--profundidade];
                    // Blanks alone (the indentation between children) are kept as no text:
                    // every reading of a value trims them.
                    if (!SoBrancos(texto)) {
                        e.TamanhoTexto = texto.size();
                        e.Texto = Guardar(texto);
                    }
                    e.Fim = int(FElementos.size());
                    e.Final = qsizetype(leitor.characterOffset());
                    atual = e.Pai;
                    break;
                }
                default:
                    break;
            }
        }
        if (leitor.hasError())
            Recusar(leitor, leitor.errorString());
        if (FElementos.empty())
            Recusar(leitor, QStringLiteral("Documento sem elemento raiz"));
    } catch (...) {
        Limpar();
        throw;
    }
}

QStringView TArvoreXml::Nome(int Elemento) const {
    const TElemento& e = FElementos[size_t(Elemento)];
    return QStringView(FReserva).mid(e.Nome, e.TamanhoNome);
}

QStringView TArvoreXml::Texto(int Elemento) const {
    const TElemento& e = FElementos[size_t(Elemento)];
    return QStringView(FReserva).mid(e.Texto, e.TamanhoTexto);
}

QStringView TArvoreXml::Atributo(int Elemento, QStringView NomeAtributo) const {
    const TElemento& e = FElementos[size_t(Elemento)];
    const QStringView reserva(FReserva);
    for (int i = e.PrimeiroAtributo; i < e.FimAtributos; ++i) {
        const TAtributo& a = FAtributos[size_t(i)];
        if (reserva.mid(a.Nome, a.TamanhoNome) == NomeAtributo)
            return a.TamanhoValor == 0 ? QStringView(u"") : reserva.mid(a.Valor, a.TamanhoValor);
    }
    return {};
}

QStringView TArvoreXml::Fonte(int Elemento) const {
    const TElemento& e = FElementos[size_t(Elemento)];
    const qsizetype inicio = std::clamp<qsizetype>(e.Inicio, 0, FFonte.size());
    const qsizetype fim = std::clamp(e.Final, inicio, FFonte.size());
    return QStringView(FFonte).mid(inicio, fim - inicio);
}

int TArvoreXml::Procurar(QStringView Nome, int De, int Ate, Qt::CaseSensitivity Caso) const {
    const QStringView reserva(FReserva);
    Ate = std::min(Ate, Quantidade());
    for (int i = std::max(De, 0); i < Ate; ++i) {
        const TElemento& e = FElementos[size_t(i)];
        if (e.TamanhoNome == Nome.size() &&
            reserva.mid(e.Nome, e.TamanhoNome).compare(Nome, Caso) == 0)
            return i;
    }
    return -1;
}
