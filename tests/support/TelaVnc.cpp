#include "TelaVnc.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QProcess>
#include <QScreen>

namespace TelaVnc {

namespace {

const char* const kVariavel = "LEDRAVON_TELA";

// A port of the loopback address, listened on until the process ends (0: none).
quint16 PortaLocal() {
    const int s = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0)
        return 0;
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = 0;
    socklen_t n = sizeof a;
    if (::bind(s, reinterpret_cast<const sockaddr*>(&a), sizeof a) != 0 || ::listen(s, 1) != 0 ||
        ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &n) != 0)
        return 0;
    return ntohs(a.sin_port);
}

QtMessageHandler anterior = nullptr;

// The VNC server's word that the held port is taken is what is expected.
void Mensagem(QtMsgType Tipo, const QMessageLogContext& Contexto, const QString& Texto) {
    if (Tipo == QtWarningMsg && Texto.startsWith(QLatin1String("QVncServer could not connect")))
        return;
    anterior(Tipo, Contexto, Texto);
}

}  // namespace

bool Preparar() {
    const QByteArray tela = qgetenv(kVariavel);
    if (tela.isEmpty())
        return true;
    const quint16 porta = PortaLocal();
    if (porta == 0)
        return false;
    qputenv("QT_QPA_PLATFORM", "vnc:size=" + tela + ":port=" + QByteArray::number(porta));
    anterior = qInstallMessageHandler(Mensagem);
    return true;
}

bool NaPlataformaPedida() {
    const QByteArray tela = qgetenv(kVariavel);
    if (tela.isEmpty())
        return true;
    const QList<QByteArray> lados = tela.split('x');
    return lados.size() == 2 && Ativa(QSize(lados.at(0).toInt(), lados.at(1).toInt()));
}

bool Ativa(const QSize& Tela) {
    return QGuiApplication::platformName() == QLatin1String("vnc") &&
           QGuiApplication::primaryScreen()->geometry().size() == Tela;
}

int Rodar(const QSize& Tela, const QString& Filtro, QString& Saida) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QString::fromLatin1(kVariavel),
               QStringLiteral("%1x%2").arg(Tela.width()).arg(Tela.height()));
    p.setProcessEnvironment(env);
    p.setProcessChannelMode(QProcess::MergedChannels);
    p.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + Filtro});
    p.waitForFinished(-1);
    Saida = QString::fromLocal8Bit(p.readAll());
    return p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
}

}  // namespace TelaVnc
