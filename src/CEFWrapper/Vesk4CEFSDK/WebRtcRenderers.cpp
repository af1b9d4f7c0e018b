// Out-of-line special members of the exported renderer interfaces: defining them here
// makes the library the home of their symbols and type information.
#include "vesk/WebRtcRenderers.h"

namespace webrtc {

// Declaring the destructor alone would leave the implicit copy operations deprecated and suppress
// the implicit moves. These classes therefore declare and default their copy constructor and copy
// assignment as well. Moves then fall back to copies.
ExternalRenderer::ExternalRenderer() = default;
ExternalRenderer::ExternalRenderer(const ExternalRenderer&) = default;
ExternalRenderer& ExternalRenderer::operator=(const ExternalRenderer&) = default;
ExternalRenderer::~ExternalRenderer() = default;

RenderFrameDeliver::RenderFrameDeliver() = default;
RenderFrameDeliver::RenderFrameDeliver(const RenderFrameDeliver&) = default;
RenderFrameDeliver& RenderFrameDeliver::operator=(const RenderFrameDeliver&) = default;
RenderFrameDeliver::~RenderFrameDeliver() = default;

RenderHdcDeliver::RenderHdcDeliver() = default;
RenderHdcDeliver::RenderHdcDeliver(const RenderHdcDeliver&) = default;
RenderHdcDeliver& RenderHdcDeliver::operator=(const RenderHdcDeliver&) = default;
RenderHdcDeliver::~RenderHdcDeliver() = default;

StatisticsRenderer::StatisticsRenderer() = default;
StatisticsRenderer::StatisticsRenderer(const StatisticsRenderer&) = default;
StatisticsRenderer& StatisticsRenderer::operator=(const StatisticsRenderer&) = default;
StatisticsRenderer::~StatisticsRenderer() = default;

// Each class gets the same four members in the same order: default constructor, copy constructor,
// copy assignment and destructor.
ViERender::ViERender() = default;
ViERender::ViERender(const ViERender&) = default;
ViERender& ViERender::operator=(const ViERender&) = default;
ViERender::~ViERender() = default;

}  // namespace webrtc
